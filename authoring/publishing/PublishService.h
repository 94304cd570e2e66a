// One publication of the open book, as the window's Publish Now and the
// conversion without a window both make it: pages.xml, the options from the
// publish choices, the e-book exporter on the last imported PDF and the
// writers of the book's data documents, then the pipeline run with the
// caller's progress and cancel. The caller keeps its own questions and
// reports (the window's dialogs, the conversion's stderr lines) and its
// choice of the output folder.
#pragma once

#include "book/BookConfig.h"
#include "publishing/PublishChoices.h"
#include "publishing/PublishPipeline.h"

#include <QString>

#include <functional>
#include <optional>

class BookState;

// Runs the pipeline with the caller's progress and cancel (the publish
// dialog, the conversion's progress lines); TPublishPipeline(options,
// hooks, progress).Run() at its simplest.
using TPublishRun = std::function<TPublishResult(const TPublishOptions &, const TPublishHooks &)>;

struct TPublishServiceRequest
{
    const BookState *Book = nullptr;
    QString BookName;
    QString OutputFolder;           // as the caller chose it; PublishOptionsFromChoices picks the sub-folder
    TPublishChoices Choices;
    int CommandLineMode = 0;        // a TCommandLineMode
    BookConfigContext BookConfig;   // the publication's bookinfo.xml
    int PageWidth = 0;              // of the page-object documents
    QString WorkFolder;             // the offline work folder; empty: the pipeline's own
    // The source PDF of the text-based e-books as the caller learned it
    // (none: the text-based export fails, the fixed-layout files are made);
    // unset: LastPDFFileName of the book's settings file.
    std::optional<QString> SourcePdf;
    TPublishRun Run;
};

// False with the text to show when the choices cannot be used (nothing is
// published then); true once the pipeline ran, its outcome in *result.
[[nodiscard]] bool PublishBook(const TPublishServiceRequest &request, TPublishResult *result, QString *errorText);
