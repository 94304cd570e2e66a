// What the object dialogs need of the program to bring media into the book:
// the converter window, the conversion question, error and information
// boxes (through the prompter) and the progress window.
#pragma once

#include "pages/MediaSourceFields.h"

class QWidget;

// A failed input check: the warning box, then the focus into field (when shown).
void TellInputProblem(const TInputProblem &problem, QWidget *field);

// caption: the title of the conversion question (the dialog's caption).
TMediaStepContext WindowMediaContext(const QString &projectFolder, const QString &caption);
