#include "pages/CommandLine.h"

#include "pages/ImportCommands.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// Any argument that begins with "-o" or "-t", in either case, is that switch
// ("-out", "-Title"): a file whose name begins so is named with its folder
// ("./-Tour.pdf") or after "--".
bool IsSwitch(const QString &argument, char letter)
{
    return argument.size() >= 2 && argument[0] == QLatin1Char('-') && argument[1].toLower() == QLatin1Char(letter);
}

// "ADD:" and "CON:" are always mode arguments. Other letters before the
// colon are common in names ("Map:Europe.pdf"): such an argument is a mode
// argument only when it names no existing file, as given or as the file
// it would be (asFile).
bool IsModeArgument(const QString &argument, const QString &asFile)
{
    if (argument.indexOf(QLatin1Char(':')) != 3)
        return false;
    const QString letters = argument.left(3).toUpper();
    if (letters == QLatin1String("ADD") || letters == QLatin1String("CON"))
        return true;
    return !QFileInfo::exists(argument) && !QFileInfo::exists(asFile);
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
    // The switches waiting, with the file each would be as a file argument.
    TSwitchWithoutValue outputSwitch, titleSwitch;
    for (const QString &argument : arguments) {
        // An awaited folder or title is the argument, whatever it looks like.
        const bool valueAwaited = expectOutput || expectTitle;
        if (!filesOnly && !valueAwaited && argument == QLatin1String("--")) {
            filesOnly = true;
            continue;
        }
        // An absolute path names its file wherever the base is.
        const QString asFile =
            line.Mode != kPlainRun && !QDir::isAbsolutePath(argument) ? base + argument : argument;
        if (!filesOnly && !valueAwaited && IsModeArgument(argument, asFile)) {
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
            outputSwitch = {argument, 'o', asFile};
        } else if (expectOutput) {
            line.OutputFolder = argument;
            line.HasOutputFolder = true;
            expectOutput = false;
        } else if (!filesOnly && IsSwitch(argument, 't')) {
            expectTitle = true;
            titleSwitch = {argument, 't', asFile};
        } else if (expectTitle) {
            line.Title = argument;
            line.HasTitle = true;
            expectTitle = false;
        } else if (DroppedFileKind(asFile) == TImportKind::Unsupported) {
            // Left out; the files after it are joined to the base, and the
            // book goes into a sub-folder named after it.
            line.Unsupported.append(asFile);
            line.Mode = kNoCommandLine;
        } else {
            line.Files.append(asFile);
            // A file named without a folder lies in the working folder.
            base = FolderOf(asFile);
        }
    }
    for (const auto &[waiting, awaited] : {std::pair(expectOutput, outputSwitch), std::pair(expectTitle, titleSwitch)}) {
        if (!waiting)
            continue;
        TSwitchWithoutValue left = awaited;
        if (!QFileInfo(left.ExistingFile).isFile())
            left.ExistingFile.clear();
        line.SwitchesWithoutValue.append(left);
    }
    return line;
}

QString SwitchesWithoutValueText(const TCommandLine &line)
{
    QStringList parts;
    for (const TSwitchWithoutValue &s : line.SwitchesWithoutValue) {
        QString part = QStringLiteral("\"%1\" is the switch -%2 and no %3 follows it")
                           .arg(s.Argument, QString(QLatin1Char(s.Letter)),
                                s.Letter == 'o' ? QStringLiteral("output folder") : QStringLiteral("title"));
        if (!s.ExistingFile.isEmpty())
            part += QStringLiteral("; to import the file \"%1\", name it with its folder (\"./%2\") or after \"--\"")
                        .arg(s.ExistingFile, s.Argument);
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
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
        "                Any argument beginning with -o or -t (either case) is that\n"
        "                switch (-out, -Title): give a file whose name begins so\n"
        "                with its folder (./-Tour.pdf) or after --. The argument\n"
        "                after a switch is its value, whatever it looks like;\n"
        "                a switch with nothing after it ends the run with\n"
        "                status 1, and nothing is done.\n"
        "  --            the arguments after it are files, even when they begin\n"
        "                with \"-\" or look like a mode argument\n"
        "  ADD:FOLDER    the files that follow are in FOLDER; the book is shown\n"
        "                and nothing is published\n"
        "  CON:FOLDER    the files that follow are in FOLDER; the book is published\n"
        "  XYZ:FOLDER    any other letters before a colon as fourth character:\n"
        "                the mode stays as it is; after ADD: or CON: (or a file\n"
        "                left out) the files that follow are in FOLDER, in a run\n"
        "                without either they are taken as named. A FILE when a\n"
        "                file of that name exists.\n"
        "  -h, --help    print this help\n"
        "  --version     print the version\n"
        "\n"
        "A file of a kind not listed above is left out; the files after it are\n"
        "looked for in the folder of the file before it (or FOLDER), and the book\n"
        "is published into a new sub-folder of OUTPUT named after the book.\n"
        "\n"
        "E-books, the offline edition and the Mac folder are made when the\n"
        "[Options] section of ~/.config/Quillora/Quillora.ini says so (1 on, 0 off):\n"
        "CreateEBook=1 with CreateEPub=1 (.epub) and/or CreateMobi=1 (.mobi),\n"
        "CreateOfflineVersion=1, CreateMacApp=1. Publish Now in the window writes\n"
        "its choices there.\n"
        "\n"
        "Without a screen (QT_QPA_PLATFORM=offscreen) messages go to stderr. A run\n"
        "that publishes ends with status 0 when every file was imported and the\n"
        "book was published, otherwise 1 with the reason on stderr.\n"
        "Open the published book with: xdg-open OUTPUT/index.html\n");
}
