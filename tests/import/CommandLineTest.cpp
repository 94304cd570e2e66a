// The command-line grammar as a table, and the batch of a command-line run
// as the completion handler counts it.
#include "ImportTestSupport.h"
#include "QtPrinters.h"
#include "pages/CommandLine.h"
#include "pages/ImportCompletion.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

const QString kProgram = "/opt/quillora/";

struct ParseCase
{
    const char *name;
    QStringList arguments;
    bool project;            // the first argument opens a project; nothing else is parsed
    bool hasItem;
    int mode;
    QStringList files;
    QStringList unsupported;
    QString output;          // "" when no output folder was given
    QString title;           // "" when no title was given
};

const ParseCase kCases[] = {
    {"project then a file: the project opens", {"book.qlp", "x.pdf"}, true, false, 0, {}, {}, "", ""},
    {"project extension in any case", {"/home/u/Book.QLP"}, true, false, 0, {}, {}, "", ""},
    {"one file", {"a.pdf"}, false, true, kPlainRun, {"a.pdf"}, {}, "", ""},
    {"file, output and title", {"a.pdf", "-o", "/out", "-t", "Atlas"}, false, true, kPlainRun, {"a.pdf"}, {}, "/out",
     "Atlas"},
    {"ADD with a base", {"ADD:/src", "a.pdf", "b.jpg"}, false, true, kAddRun, {"/src/a.pdf", "/src/b.jpg"}, {}, "",
     ""},
    {"CON with an empty base: the program folder", {"CON:", "a.pdf"}, false, true, kConvertRun,
     {"/opt/quillora/a.pdf"}, {}, "", ""},
    {"-o takes the next argument whatever it is", {"-o", "-t", "x.pdf"}, false, true, kPlainRun, {"x.pdf"}, {}, "-t",
     ""},
    {"-t waits past an -o, which takes the next argument", {"-t", "-o", "x.pdf"}, false, true, kPlainRun, {}, {},
     "x.pdf", ""},
    {"-t waits past another -t option", {"-t", "-T", "x.pdf"}, false, true, kPlainRun, {}, {}, "", "x.pdf"},
    {"files whose names begin with an option's letters are files",
     {"-o", "/out", "-t", "Title", "a.pdf", "-Tutorial.pdf", "-output.png", "-O.jpg"}, false, true, kPlainRun,
     {"a.pdf", "-Tutorial.pdf", "-output.png", "-O.jpg"}, {}, "/out", "Title"},
    {"a file beginning with -t first is no title switch", {"-Tutorial.pdf", "a.pdf"}, false, true, kPlainRun,
     {"-Tutorial.pdf", "a.pdf"}, {}, "", ""},
    {"-- ends the options and mode arguments", {"-t", "Atlas", "--", "-o", "-t", "ADD:x.pdf", "--"}, false, true,
     kPlainRun, {"ADD:x.pdf"}, {"-o", "-t", "--"}, "", "Atlas"},
    {"-- awaited as a value is the value", {"-o", "--", "-t", "--", "a.pdf"}, false, true, kPlainRun, {"a.pdf"}, {},
     "--", "--"},
    {"only a mode argument: no item", {"ADD:/x"}, false, false, kAddRun, {}, {}, "", ""},
    {"a first colon elsewhere is no mode argument", {"/a:b.pdf"}, false, true, kPlainRun, {"/a:b.pdf"}, {}, "", ""},
    {"mode letters in any case; other letters keep the mode but set the base",
     {"con:/in", "xyz:/other", "p.png"}, false, true, kConvertRun, {"/other/p.png"}, {}, "", ""},
    {"the base moves to the folder of the last file", {"ADD:/src", "sub/a.pdf", "b.pdf"}, false, true, kAddRun,
     {"/src/sub/a.pdf", "/src/sub/b.pdf"}, {}, "", ""},
    {"an absolute path stays as it is", {"ADD:/src", "/abs/a.pdf", "b.gif"}, false, true, kAddRun,
     {"/abs/a.pdf", "/abs/b.gif"}, {}, "", ""},
    {"an unsupported file is left out and the run keeps its mode", {"ADD:/src", "notes.txt", "a.tif"}, false, true,
     kAddRun, {"/src/a.tif"}, {"/src/notes.txt"}, "", ""},
    {"extensions are whole and in any case", {"-T", "City Tour", "a.PDF", "b.tiff", "c"}, false, true, kPlainRun,
     {"a.PDF"}, {"b.tiff", "c"}, "", "City Tour"},
};

} // namespace

TEST(CommandLine, ParsesTheArgumentsAsTheTableSays)
{
    for (const ParseCase &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsProjectArgument(c.arguments.first()), c.project);
        if (c.project)
            continue;
        const TCommandLine line = ParseCommandLine(c.arguments, kProgram);
        EXPECT_EQ(line.HasItem, c.hasItem);
        EXPECT_EQ(line.Mode, c.mode);
        EXPECT_EQ(line.Files, c.files);
        EXPECT_EQ(line.Unsupported, c.unsupported);
        EXPECT_EQ(line.HasOutputFolder, !c.output.isEmpty());
        EXPECT_EQ(line.OutputFolder, c.output);
        EXPECT_EQ(line.HasTitle, !c.title.isEmpty());
        EXPECT_EQ(line.Title, c.title);
    }
}

TEST(CommandLine, HelpAndVersionAreAskedByTheFirstArgument)
{
    EXPECT_EQ(InfoRequest({"--help"}), TInfoRequest::Help);
    EXPECT_EQ(InfoRequest({"-h", "a.pdf"}), TInfoRequest::Help);
    EXPECT_EQ(InfoRequest({"--version"}), TInfoRequest::Version);
    EXPECT_EQ(InfoRequest({"-t", "--help", "a.pdf"}), TInfoRequest::None);  // a title
    EXPECT_EQ(InfoRequest({}), TInfoRequest::None);
}

// One import of the batch: a page, or a file that made none.
void EndOneImport(TImportCompletion &completion, bool pagesMade)
{
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    if (pagesMade)
        completion.PagesRendered(0, 1);
    else
        completion.AbandonImport();
}

TEST(CommandLineBatch, EndsOnceAndLaterImportsOfTheWindowFinishNoBatch)
{
    TempBook t;
    WriteDesignPages(t.book, 1, 3);
    TImportCompletion completion(t.book);
    completion.FCommandLineFiles = {"/in/a.jpg", "/in/missing.pdf"};
    completion.FFileCount = 2;
    completion.ProgramArgumentCount = 4;
    int batchEnds = 0;
    QObject::connect(&completion, &TImportCompletion::batchEnded, [&] { ++batchEnds; });
    EndOneImport(completion, true);
    EndOneImport(completion, false);  // a missing file counts as failed and ends the batch
    EXPECT_EQ(batchEnds, 1);
    EXPECT_EQ(completion.FailedBatchFiles, QStringList{"/in/missing.pdf"});

    // The user goes on importing in the window that stayed open.
    EndOneImport(completion, true);
    EndOneImport(completion, true);
    EXPECT_EQ(batchEnds, 1);
}

TEST(CommandLineBatch, ACancelledLoopEndsTheBatchWithTheFilesThatStarted)
{
    TempBook t;
    WriteDesignPages(t.book, 1, 3);
    TImportCompletion completion(t.book);
    completion.FFileCount = 3;
    completion.ProgramArgumentCount = 3;
    int batchEnds = 0;
    QObject::connect(&completion, &TImportCompletion::batchEnded, [&] { ++batchEnds; });

    // One import ended, a second still runs when the loop stops.
    EndOneImport(completion, true);
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    completion.LimitBatch(2);
    EXPECT_EQ(batchEnds, 0);
    completion.PagesRendered(1, 2);
    EXPECT_EQ(batchEnds, 1);
    completion.LimitBatch(2);  // already over
    EXPECT_EQ(batchEnds, 1);

    // Stopped with every started import over: the batch ends at once.
    completion.FFilesDone = 0;
    completion.FFileCount = 3;
    EndOneImport(completion, true);
    completion.LimitBatch(1);
    EXPECT_EQ(batchEnds, 2);
    EndOneImport(completion, true);
    EXPECT_EQ(batchEnds, 2);
}
