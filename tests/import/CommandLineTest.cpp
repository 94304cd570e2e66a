// The command-line grammar as a table, and the batch of a command-line run
// as the completion handler counts it.
#include "ImportTestSupport.h"
#include "QtPrinters.h"
#include "pages/CommandLine.h"
#include "pages/ImportCompletion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace importtest;

namespace {

// The program folder given to ParseCommandLine; a mode argument with an empty base joins files to
// it, so "CON:" then "a.pdf" gives "/opt/quillora/a.pdf", with the trailing slash doing the
// joining.
const QString kProgram = "/opt/quillora/";

// One row of the grammar table: the arguments, and every field that ParseCommandLine is expected
// to return for them.
struct ParseCase
{
    const char *name;
    QStringList arguments;
    bool project;            // the first argument opens a project; nothing else is parsed
    bool hasItem;
    // One of kPlainRun, kAddRun, kConvertRun or kNoCommandLine; every row with an unsupported file
    // expects kNoCommandLine.
    int mode;
    QStringList files;
    // Left-out files in the form they take after base joining: "/src/notes.txt" after "ADD:/src",
    // but plain "notes.txt" when no base applies.
    QStringList unsupported;
    QString output;          // "" when no output folder was given
    QString title;           // "" when no title was given
};

// Traced example: "ADD:/src", "sub/a.pdf", "b.pdf" gives "/src/sub/a.pdf", and the base then moves
// to that file's folder, so "b.pdf" becomes "/src/sub/b.pdf".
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
    {"switches are every argument beginning with -o or -t", {"a.pdf", "-out", "/out", "-Title", "T"}, false, true,
     kPlainRun, {"a.pdf"}, {}, "/out", "T"},
    {"a file beginning with -t is a title switch", {"-Tutorial.pdf", "a.pdf"}, false, true, kPlainRun, {}, {}, "",
     "a.pdf"},
    {"such a file is named with its folder", {"./-Tutorial.pdf", "./-output.png", "-o", "/out"}, false, true,
     kPlainRun, {"./-Tutorial.pdf", "./-output.png"}, {}, "/out", ""},
    {"-- ends the options and mode arguments", {"-t", "Atlas", "--", "-o", "-t", "ADD:x.pdf", "--"}, false, true,
     kNoCommandLine, {"ADD:x.pdf"}, {"-o", "-t", "--"}, "", "Atlas"},
    {"-- awaited as a value is the value", {"-o", "--", "-t", "--", "a.pdf"}, false, true, kPlainRun, {"a.pdf"}, {},
     "--", "--"},
    {"an awaited title or folder with a colon fourth is the value",
     {"-t", "Art: A History", "-o", "Out:2024", "a.pdf"}, false, true, kPlainRun, {"a.pdf"}, {}, "Out:2024",
     "Art: A History"},
    {"even with the letters of a mode", {"-t", "Add: A Guide", "a.pdf"}, false, true, kPlainRun, {"a.pdf"}, {}, "",
     "Add: A Guide"},
    {"only a mode argument: no item", {"ADD:/x"}, false, false, kAddRun, {}, {}, "", ""},
    {"a first colon elsewhere is no mode argument", {"/a:b.pdf"}, false, true, kPlainRun, {"/a:b.pdf"}, {}, "", ""},
    {"mode letters in any case; other letters keep the mode but set the base",
     {"con:/in", "xyz:/other", "p.png"}, false, true, kConvertRun, {"/other/p.png"}, {}, "", ""},
    {"other letters in a plain run: the files are taken as named", {"xyz:/other", "a.pdf"}, false, true,
     kPlainRun, {"a.pdf"}, {}, "", ""},
    {"their folder counts after a left-out file", {"xyz:/other", "notes.txt", "b.pdf"}, false, true,
     kNoCommandLine, {"/other/b.pdf"}, {"notes.txt"}, "", ""},
    {"the base moves to the folder of the last file", {"ADD:/src", "sub/a.pdf", "b.pdf"}, false, true, kAddRun,
     {"/src/sub/a.pdf", "/src/sub/b.pdf"}, {}, "", ""},
    {"an absolute path stays as it is", {"ADD:/src", "/abs/a.pdf", "b.gif"}, false, true, kAddRun,
     {"/abs/a.pdf", "/abs/b.gif"}, {}, "", ""},
    {"an unsupported file is left out and ends the mode", {"ADD:/src", "notes.txt", "a.tif"}, false, true,
     kNoCommandLine, {"/src/a.tif"}, {"/src/notes.txt"}, "", ""},
    {"after an unsupported file, files are joined to the last file's folder",
     {"/in/a.pdf", "notes.txt", "b.pdf", "/abs/c.png"}, false, true, kNoCommandLine,
     {"/in/a.pdf", "/in/b.pdf", "/abs/c.png"}, {"notes.txt"}, "", ""},
    {"a file named without a folder lies in the working folder", {"a.pdf", "notes.txt", "b.pdf"}, false, true,
     kNoCommandLine, {"a.pdf", "b.pdf"}, {"notes.txt"}, "", ""},
    {"extensions are whole and in any case", {"-T", "City Tour", "a.PDF", "b.tiff", "c"}, false, true,
     kNoCommandLine, {"a.PDF"}, {"b.tiff", "c"}, "", "City Tour"},
};

} // namespace

// Each row first goes through the project check; a project row never reaches ParseCommandLine.
TEST(CommandLine, ParsesTheArgumentsAsTheTableSays)
{
    for (const ParseCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // Only the first argument decides whether a project opens; later arguments are ignored for
        // this.
        EXPECT_EQ(IsProjectArgument(c.arguments.first()), c.project);
        if (c.project)
            continue;
        const TCommandLine line = ParseCommandLine(c.arguments, kProgram);
        EXPECT_EQ(line.HasItem, c.hasItem);
        EXPECT_EQ(line.Mode, c.mode);
        EXPECT_EQ(line.Files, c.files);
        EXPECT_EQ(line.Unsupported, c.unsupported);
        // The Has flags are checked against empty expected strings, so a row cannot expect an
        // output folder or title that was given but empty.
        EXPECT_EQ(line.HasOutputFolder, !c.output.isEmpty());
        EXPECT_EQ(line.OutputFolder, c.output);
        EXPECT_EQ(line.HasTitle, !c.title.isEmpty());
        EXPECT_EQ(line.Title, c.title);
    }
}

// An argument whose first colon is its fourth character and that names an
// existing file is that file; only "ADD:" and "CON:" are mode arguments
// whatever exists.
TEST(CommandLine, ANameWithAColonFourthIsAFileWhenTheFileExists)
{
    // Files whose first colon is their fourth character are made here, so the parser finds some of
    // them on disk and not others.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    // "ADD:x.pdf" and "CON:x.pdf" exist on disk only to show that these two names stay mode
    // arguments anyway.
    for (const char *name : {"Map:Europe.pdf", "sub/Map:Asia.pdf", "ADD:x.pdf", "CON:x.pdf"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    // The working folder is saved and changed because relative names such as "Map:Europe.pdf" are
    // looked up against it; it is restored once the cases have run.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case
    {
        const char *name;
        QStringList arguments;
        bool hasItem;
        int mode;
        QStringList files;
    } const cases[] = {
        {"an existing file", {"Map:Europe.pdf", "b.pdf"}, true, kPlainRun, {"Map:Europe.pdf", "b.pdf"}},
        {"an existing file in the base", {"ADD:sub", "Map:Asia.pdf"}, true, kAddRun, {"sub/Map:Asia.pdf"}},
        {"no such file: a mode argument", {"Map:Nowhere.pdf", "b.pdf"}, true, kPlainRun, {"b.pdf"}},
        {"no such file in the base: a mode argument", {"CON:in", "Map:Asia.pdf", "b.pdf"}, true, kConvertRun,
         {"Asia.pdf/b.pdf"}},
        {"ADD: is a mode argument though a file has its name", {"ADD:x.pdf"}, false, kAddRun, {}},
        {"and so is CON:", {"CON:x.pdf"}, false, kConvertRun, {}},
    };
    // In "CON:in", "Map:Asia.pdf", "b.pdf", no "in/Map:Asia.pdf" exists, so "Map:Asia.pdf" becomes
    // a mode argument whose letters keep the convert mode but set the base to "Asia.pdf", which
    // gives "Asia.pdf/b.pdf".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCommandLine line = ParseCommandLine(c.arguments, kProgram);
        EXPECT_EQ(line.HasItem, c.hasItem);
        EXPECT_EQ(line.Mode, c.mode);
        EXPECT_EQ(line.Files, c.files);
        // No row here expects a left-out file; on failure the joined list shows which one was left
        // out.
        EXPECT_TRUE(line.Unsupported.isEmpty()) << line.Unsupported.join(", ").toStdString();
    }
    // Restores the working folder so that later tests do not run inside the temporary folder,
    // which is removed when dir goes out of scope.
    QDir::setCurrent(before);
}

// A switch that the arguments end after is named, with the file of its
// name when one exists (as a file argument would be found: beside the base
// in a run with a mode); every other switch had its value.
TEST(CommandLine, ASwitchLeftWithoutItsValueIsNamedWithTheFileOfItsName)
{
    // The files begin with "-t" and "-o", so the parser reads their names as switches; one lies in
    // the working folder and one under "src", where an "ADD:src" run looks.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString in = dir.path() + "/";
    ASSERT_TRUE(QDir(in).mkpath("src"));
    for (const char *name : {"-Tutorial.pdf", "src/-out.pdf"}) {
        QFile file(in + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    const QString before = QDir::currentPath();
    // The working folder must be the temporary folder so that "-Tutorial.pdf" is found there in
    // the plain run.
    ASSERT_TRUE(QDir::setCurrent(in));
    struct Case
    {
        const char *name;
        QStringList arguments;
        QStringList left;      // "<letter>:<switch>=<existing file>"
    } const cases[] = {
        {"an existing file read as the title switch", {"a.pdf", "-Tutorial.pdf"}, {"t:-Tutorial.pdf=-Tutorial.pdf"}},
        {"no such file", {"a.pdf", "-Tour.pdf"}, {"t:-Tour.pdf="}},
        {"a file in the base of a mode", {"ADD:src", "-out.pdf"}, {"o:-out.pdf=src/-out.pdf"}},
        {"not in the base: the working folder's file is not it", {"ADD:src", "-Tutorial.pdf"}, {"t:-Tutorial.pdf="}},
        {"both switches waiting", {"a.pdf", "-t", "-o"}, {"o:-o=", "t:-t="}},
        {"-t waiting past -o and its value", {"-t", "-o", "x.pdf"}, {"t:-t="}},
        {"every switch had its value", {"-t", "-T", "x.pdf", "-o", "/out"}, {}},
        {"after --, a file", {"a.pdf", "--", "-Tutorial.pdf"}, {}},
        {"the value of a switch", {"-o", "-t"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCommandLine line = ParseCommandLine(c.arguments, kProgram);
        QStringList left;
        for (const TSwitchWithoutValue &s : line.SwitchesWithoutValue)
            left << QString(QChar(s.Letter)) + ":" + s.Argument + "=" + s.ExistingFile;
        EXPECT_EQ(left, c.left);
        // The message text is empty exactly when no switch was left without its value.
        const QString text = SwitchesWithoutValueText(line);
        EXPECT_EQ(text.isEmpty(), c.left.isEmpty()) << text.toStdString();
        // Each switch is named as what it is, with the value it waits for.
        for (const QString &expected : c.left) {
            // mid(2) drops the "t:" or "o:" prefix, and the part before '=' is the switch as
            // given; for example "o:-out.pdf=src/-out.pdf" gives "-out.pdf".
            const QString argument = expected.mid(2).section('=', 0, 0);
            // The letter 't' means a title is awaited; any other letter, here only 'o', means an
            // output folder.
            const QString awaited = expected.startsWith('t') ? "title" : "output folder";
            EXPECT_TRUE(text.contains("\"" + argument + "\" is the switch -" + expected[0] + " and no " + awaited +
                                      " follows it"))
                << text.toStdString();
            // The text is expected to name "./" followed by the switch exactly when the entry
            // records an existing file, meaning it does not end in '='.
            EXPECT_EQ(text.contains("./" + argument), !expected.endsWith('=')) << text.toStdString();
        }
    }
    QDir::setCurrent(before);
}

// Only the first argument can ask for help or version information; an empty list asks for nothing.
TEST(CommandLine, HelpAndVersionAreAskedByTheFirstArgument)
{
    EXPECT_EQ(InfoRequest({"--help"}), TInfoRequest::Help);
    EXPECT_EQ(InfoRequest({"-h", "a.pdf"}), TInfoRequest::Help);
    EXPECT_EQ(InfoRequest({"--version"}), TInfoRequest::Version);
    // "--help" after "-t" is that switch's title value, not a request.
    EXPECT_EQ(InfoRequest({"-t", "--help", "a.pdf"}), TInfoRequest::None);  // a title
    EXPECT_EQ(InfoRequest({}), TInfoRequest::None);
}

// One import of the batch: a page, or a file that made none.
void EndOneImport(TImportCompletion &completion, bool pagesMade)
{
    // One import goes through the completion in this order: begin it, expect its reports, then end
    // it with a rendered page or by abandoning it.
    completion.BeginImport();
    completion.ExpectReports(1, 1);
    if (pagesMade)
        completion.PagesRendered(0, 1);
    else
        completion.AbandonImport();
}

// The batch is counted by how many imports have ended; once it has ended, batchEnded is not
// emitted again for any later import.
TEST(CommandLineBatch, EndsOnceAndLaterImportsOfTheWindowFinishNoBatch)
{
    TempBook t;
    WriteDesignPages(t.book, 1, 3);
    TImportCompletion completion(t.book);
    // Two command-line files with FFileCount 2: the second import to end closes the batch, and
    // because it was abandoned, its file is the one recorded as failed.
    completion.FCommandLineFiles = {"/in/a.jpg", "/in/missing.pdf"};
    completion.FFileCount = 2;
    completion.ProgramArgumentCount = 4;
    int batchEnds = 0;
    QObject::connect(&completion, &TImportCompletion::batchEnded, [&] { ++batchEnds; });
    EndOneImport(completion, true);
    EndOneImport(completion, false);  // a missing file counts as failed and ends the batch
    EXPECT_EQ(batchEnds, 1);
    // Only the abandoned import's file is listed; the first, rendered file is not.
    EXPECT_EQ(completion.FailedBatchFiles, QStringList{"/in/missing.pdf"});

    // The user goes on importing in the window that stayed open.
    EndOneImport(completion, true);
    // Two more imports, more than FFileCount, still leave the count of ended batches at one.
    EndOneImport(completion, true);
    EXPECT_EQ(batchEnds, 1);
}

// LimitBatch cuts the batch to the imports already started: the batch ends when the last of them
// ends, or at once if they have all ended.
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
    // Two imports have started but only one has ended, so limiting the batch to two must wait for
    // the running import.
    completion.LimitBatch(2);
    EXPECT_EQ(batchEnds, 0);
    // The running import renders, which makes two ended imports, and the limited batch ends.
    completion.PagesRendered(1, 2);
    EXPECT_EQ(batchEnds, 1);
    // A repeated limit after the batch has ended emits nothing.
    completion.LimitBatch(2);  // already over
    EXPECT_EQ(batchEnds, 1);

    // Stopped with every started import over: the batch ends at once.
    completion.FFilesDone = 0;
    completion.FFileCount = 3;
    EndOneImport(completion, true);
    // With one import started and ended, a limit of one ends the batch immediately.
    completion.LimitBatch(1);
    EXPECT_EQ(batchEnds, 2);
    // An import after the limited batch has ended does not end another batch.
    EndOneImport(completion, true);
    EXPECT_EQ(batchEnds, 2);
}
