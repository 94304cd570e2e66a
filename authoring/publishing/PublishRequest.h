// What a publish run is asked to make: the book, its name and output folder
// and the publish panel's choices become the pipeline's options. The window's
// Publish Now and the conversion without a window take the same step.
#pragma once

#include "publishing/PublishChoices.h"
#include "publishing/PublishPipeline.h"

#include <QString>

class BookState;

// The icon file a publication with these choices carries (empty for none).
// False with the text to show when the choices ask for a custom icon and
// name no icon file, or one that does not exist.
bool PublishIconFile(const TPublishChoices &choices, QString *iconFile, QString *errorText);

// The options of a publication of book named bookName into (a sub-folder
// of, see PublicationFolder) outputFolder with the given choices, for a
// command-line run of commandLineMode (kNoCommandLine: the user's own). False
// with PublishIconFile's text when the icon is refused.
bool PublishOptionsFromChoices(const BookState &book, const QString &bookName, const QString &outputFolder,
                               const TPublishChoices &choices, int commandLineMode, TPublishOptions *options,
                               QString *errorText);
