#include "pages/CommandLine.h"

#include "pages/ImportCommands.h"

#include <QDir>

namespace {

bool IsModeArgument(const QString &argument) { return argument.indexOf(QLatin1Char(':')) == 3; }

// Only the two letters themselves, in either case, are the switch: a file
// named "-Tour.pdf" is a file.
bool IsSwitch(const QString &argument, char letter)
{
    return argument.size() == 2 && argument[0] == QLatin1Char('-') && argument[1].toLower() == QLatin1Char(letter);
}

QString WithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The folder part of a path with its "/", or empty when it has none.
QString FolderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

bool IsProjectArgument(const QString &argument) { return argument.toLower().endsWith(QLatin1String(".qlp")); }

TCommandLine ParseCommandLine(const QStringList &arguments, const QString &programFolder)
{
    TCommandLine line;
    QString base;
    bool expectOutput = false;
    bool expectTitle = false;
    bool filesOnly = false;  // after "--"
    for (const QString &argument : arguments) {
        if (!filesOnly && !expectOutput && !expectTitle && argument == QLatin1String("--")) {
            filesOnly = true;
            continue;
        }
        if (!filesOnly && IsModeArgument(argument)) {
            const QString letters = argument.left(3).toUpper();
            if (letters == QLatin1String("ADD"))
                line.Mode = kAddRun;
            else if (letters == QLatin1String("CON"))
                line.Mode = kConvertRun;
            base = argument.mid(4);
            base = WithSlash(base.isEmpty() ? programFolder : base);
            continue;
        }
        line.HasItem = true;
        if (!filesOnly && IsSwitch(argument, 'o')) {
            expectOutput = true;
        } else if (expectOutput) {
            line.OutputFolder = argument;
            line.HasOutputFolder = true;
            expectOutput = false;
        } else if (!filesOnly && IsSwitch(argument, 't')) {
            expectTitle = true;
        } else if (expectTitle) {
            line.Title = argument;
            line.HasTitle = true;
            expectTitle = false;
        } else {
            // An absolute path names its file wherever the base is.
            QString file = argument;
            if (line.Mode != kPlainRun && !QDir::isAbsolutePath(argument))
                file = base + argument;
            // An unsupported file is left out; the run keeps its mode.
            if (DroppedFileKind(file) == TImportKind::Unsupported) {
                line.Unsupported.append(file);
                continue;
            }
            line.Files.append(file);
            const QString folder = FolderOf(file);
            base = folder.isEmpty() ? programFolder : folder;
        }
    }
    return line;
}

TInfoRequest InfoRequest(const QStringList &arguments)
{
    const QString first = arguments.value(0);
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return TInfoRequest::Help;
    if (first == QLatin1String("--version"))
        return TInfoRequest::Version;
    return TInfoRequest::None;
}

QString CommandLineHelp()
{
    return QStringLiteral(
        "Usage: quillora [PROJECT.qlp]\n"
        "       quillora [ADD:FOLDER | CON:FOLDER] [-o OUTPUT] [-t TITLE] FILE...\n"
        "\n"
        "Makes a page-flipping book from PDF files and pictures (.pdf .jpg .jpeg .png\n"
        ".gif .tif .bmp .wmf .emf .swf).\n"
        "\n"
        "  PROJECT.qlp   open the project\n"
        "  FILE          import into a new book; with one FILE alone the book is\n"
        "                shown, with more arguments it is published and the\n"
        "                program ends\n"
        "  -o OUTPUT     publish into OUTPUT (with CON: into a new sub-folder of it\n"
        "                named after the book); default: a folder named after the\n"
        "                book beside the last file\n"
        "  -t TITLE      the book's title\n"
        "  --            the arguments after it are files, even when they begin\n"
        "                with \"-\" or look like a mode argument\n"
        "  ADD:FOLDER    the files that follow are in FOLDER; the book is shown\n"
        "                and nothing is published\n"
        "  CON:FOLDER    the files that follow are in FOLDER; the book is published\n"
        "  -h, --help    print this help\n"
        "  --version     print the version\n"
        "\n"
        "Without a screen (QT_QPA_PLATFORM=offscreen) messages go to stderr. A run\n"
        "that publishes ends with status 0 when every file was imported and the\n"
        "book was published, otherwise 1 with the reason on stderr.\n"
        "Open the published book with: xdg-open OUTPUT/index.html\n");
}
