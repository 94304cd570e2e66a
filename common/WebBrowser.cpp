/*
 * Picks the program that shows a page in a web browser and starts it. First it asks for the
 * desktop's default browser id and reads that desktop entry's Exec value. It splits the value into
 * arguments and puts the address in for its field codes. That command is used only when its
 * program is found in PATH; otherwise sensible-browser or xdg-open is used. BrowserLookup carries
 * the three system questions as functions, so the choice can be traced without a real desktop.
 */
#include "common/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The Exec value of the [Desktop Entry] group.
QString ExecValue(const QString &entry)
{
    // A group starts at a "[" line. Only keys under [Desktop Entry] count, and the first Exec=
    // there wins, so an Exec of an action group is never used.
    bool inMainGroup = false;
    for (const QString &raw : entry.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).trimmed();
    }
    return {};
}

// The Exec value split into arguments: blanks separate, double quotes
// group, and inside quotes a backslash escapes the next character.
bool SplitExec(const QString &exec, QStringList *arguments)
{
    // inArgument is kept apart from current being non-empty, so a quoted empty string ("") still
    // yields an empty argument.
    QString current;
    bool inArgument = false, quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                current += exec[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            // A quote may start mid-word: ab"c d" gives the single argument "abc d".
            quoted = inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArgument)
                *arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unclosed quote makes the whole Exec value unreadable, and the caller then falls back to
    // the other browsers.
    if (quoted)
        return false;
    if (inArgument)
        *arguments << current;
    return true;
}

QString SystemDefaultBrowserId()
{
    // Without xdg-settings there is no default to ask for, and the caller goes on to
    // sensible-browser and xdg-open.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-settings"));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    // Waits at most five seconds; a hung xdg-settings is killed and waited for so no zombie
    // process remains.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Loads the desktop entry text for a desktop id from the applications folders. The id must be a
// plain name ending in ".desktop", not a path.
QString SystemDesktopEntry(const QString &id)
{
    // A desktop id names a file, never a path.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || !id.endsWith(QLatin1String(".desktop")))
        return {};
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    QFile entry(file);
    if (file.isEmpty() || !entry.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(entry.readAll());
}

} // namespace

BrowserLookup BrowserLookup::System()
{
    BrowserLookup lookup;
    lookup.DefaultBrowserId = SystemDefaultBrowserId;
    lookup.DesktopEntry = SystemDesktopEntry;
    lookup.FindProgram = [](const QString &name) { return QStandardPaths::findExecutable(name); };
    return lookup;
}

QStringList DesktopExecCommand(const QString &exec, const QUrl &url)
{
    QStringList split;
    if (!SplitExec(exec, &split) || split.isEmpty())
        return {};
    // The address is fully percent-encoded. %f and %F get the local path for a file URL, and the
    // same address otherwise.
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString file = url.isLocalFile() ? url.toLocalFile() : address;
    QStringList command;
    bool placed = false;
    for (const QString &argument : split) {
        // A field code alone is one argument; %i, %c and %k add nothing a browser needs.
        if (argument == QLatin1String("%u") || argument == QLatin1String("%U")) {
            command << address;
            placed = true;
        } else if (argument == QLatin1String("%f") || argument == QLatin1String("%F")) {
            command << file;
            placed = true;
        } else if (argument.size() == 2 && argument.startsWith(QLatin1Char('%'))) {
            continue;
        } else {
            // Inside ordinary arguments "%%" stands for a literal percent sign.
            command << QString(argument).replace(QLatin1String("%%"), QLatin1String("%"));
        }
    }
    if (command.isEmpty())
        return {};
    // An Exec value without %u, %U, %f or %F still gets the address, as its last argument.
    if (!placed)
        command << address;
    return command;
}

QStringList WebBrowserCommand(const QUrl &url, const BrowserLookup &lookup)
{
    const QString id = lookup.DefaultBrowserId ? lookup.DefaultBrowserId() : QString();
    if (!id.isEmpty() && lookup.DesktopEntry) {
        const QStringList command = DesktopExecCommand(ExecValue(lookup.DesktopEntry(id)), url);
        // The entry's command is used only when its program is found; a stale entry for an
        // uninstalled browser falls through to the fallbacks.
        if (!command.isEmpty() && lookup.FindProgram && !lookup.FindProgram(command.first()).isEmpty())
            return command;
    }
    // The fallbacks are started by the full path that FindProgram returned.
    for (const char *name : {"sensible-browser", "xdg-open"}) {
        const QString program = lookup.FindProgram ? lookup.FindProgram(QString::fromLatin1(name)) : QString();
        if (!program.isEmpty())
            return {program, url.toString(QUrl::FullyEncoded)};
    }
    // Neither fallback was found: the bare name is still returned, so the result is never empty
    // and starting it simply fails.
    return {QStringLiteral("xdg-open"), url.toString(QUrl::FullyEncoded)};
}

bool OpenInWebBrowser(const QUrl &url)
{
    QStringList command = WebBrowserCommand(url);
    // takeFirst cannot fail, because WebBrowserCommand never returns an empty list.
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command, QDir::homePath());
}
