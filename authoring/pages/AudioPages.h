// What Add Audio decides without widgets: which page question it asks and
// the records it adds, in their order.
#pragma once

#include "book/ObjectPlacement.h"
#include "book/PageObjects.h"

#include <QString>

#include <vector>

// The page question of Add Audio: 1 the left page, 2 the right page, 0 ask.
// A zoomed page answers itself; so does a spread with only one page.
int AudioPageKind(const SpreadGeometry &view);

// The answers of the page question.
enum TAudioPageChoice { apCancel = 0, apLeft = 1, apRight = 2, apBoth = 3 };

// The records Add Audio adds for the answer, in the order they are added: a
// converted sound goes on the left page first, an MP3 on the right page first.
std::vector<TAudioInfo> AudioRecordsFor(int choice, const TAudioInfo &chosen, int leftPage, int rightPage,
                                        bool converted);
