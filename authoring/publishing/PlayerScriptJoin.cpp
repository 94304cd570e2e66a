/*
 * Joins the scripts that a player page loads one after another into a single file and makes the
 * page load that file instead. FindPlayerScriptRuns scans a page's bytes for neighbouring script
 * elements that load files under assets/. JoinPlayerScripts reads each run's files, joins them and
 * writes each distinct joined text once. It then puts a single element in the run's place and
 * writes the page.
 */
#include "publishing/PlayerScriptJoin.h"

#include "common/Formats.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

bool IsJoinable(const QString &source)
{
    // A source that holds ".." anywhere, even inside a name, is refused, so only files inside
    // assets/ are read.
    return source.startsWith(QLatin1String("assets/")) && source.endsWith(QLatin1String(".js")) &&
           !source.contains(QLatin1String(".."));
}

bool OnlySpace(const QByteArray &page, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (!QChar::isSpace(uchar(page[i])))
            return false;
    return true;
}

} // namespace

QList<TScriptRun> FindPlayerScriptRuns(const QByteArray &page)
{
    static const QRegularExpression element(QStringLiteral("<script src=\"([^\"<>]+)\"></script>"));
    const QString text = QString::fromLatin1(page);  // byte offsets stay character offsets
    QList<TScriptRun> runs;
    TScriptRun run;
    const auto close = [&] {
        // A run of a single element is dropped, as it has nothing to join.
        if (run.Sources.size() > 1)
            runs.append(run);
        run = TScriptRun();
    };
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString source = m.captured(1);
        // A script outside assets/ ends the current run, so the load order around it is kept.
        if (!IsJoinable(source)) {
            close();
            continue;
        }
        // Anything other than white space between two elements, another tag included, starts a new
        // run.
        if (!run.Sources.isEmpty() && !OnlySpace(page, run.End, m.capturedStart()))
            close();
        if (run.Sources.isEmpty())
            run.Start = m.capturedStart();
        run.End = m.capturedEnd();
        run.Sources << source;
    }
    close();
    return runs;
}

namespace {

// WriteBytesFile with the file named in its error text.
bool WriteScriptFile(const QString &fileName, const QByteArray &bytes, QString *errorText)
{
    QString reason;
    if (WriteBytesFile(fileName, bytes, &reason))
        return true;
    if (errorText)
        *errorText = QStringLiteral("Cannot write %1: %2").arg(fileName, reason);
    return false;
}

} // namespace

bool JoinPlayerScripts(const QString &bookFolder, QString *errorText)
{
    const QDir book(bookFolder);
    QHash<QByteArray, QString> written;  // joined text -> its file
    for (const char *name : {"main.html", "smain.html", "html5.html", "zoom.html"}) {
        const QString pageFile = book.filePath(QString::fromLatin1(name));
        if (!QFileInfo(pageFile).isFile())
            continue;
        bool ok = false;
        QByteArray page = ReadBytesFile(pageFile, &ok);
        if (!ok) {
            if (errorText)
                *errorText = QStringLiteral("Cannot read %1").arg(pageFile);
            return false;
        }
        const QList<TScriptRun> runs = FindPlayerScriptRuns(page);
        if (runs.isEmpty())
            continue;
        // Runs are replaced from the last to the first, so the byte offsets of the earlier runs
        // stay valid while the page's length changes.
        for (qsizetype r = runs.size() - 1; r >= 0; --r) {
            const TScriptRun &run = runs[r];
            QByteArray joined;
            for (const QString &source : run.Sources) {
                const QByteArray script = ReadBytesFile(book.filePath(source), &ok);
                if (!ok) {
                    if (errorText)
                        *errorText = QStringLiteral("Cannot read %1").arg(book.filePath(source));
                    return false;
                }
                // A line end and a semicolon keep a last comment line or a
                // missing semicolon from running into the next file.
                joined += script + "\n;\n";
            }
            // Identical joined text shares one file, whichever page it came from. Example:
            // main.html with two runs gets joined-main-0.js and joined-main-1.js, and with one run
            // it gets joined-main.js.
            QString file = written.value(joined);
            if (file.isEmpty()) {
                file = QStringLiteral("assets/player/joined-%1%2.js")
                           .arg(QFileInfo(pageFile).completeBaseName(), runs.size() > 1 ? "-" + QString::number(r) : "");
                // The joined file is written before its page, so a later failure can leave joined
                // files whose page was never rewritten.
                if (!WriteScriptFile(book.filePath(file), joined, errorText))
                    return false;
                written.insert(joined, file);
            }
            page.replace(run.Start, run.End - run.Start, "<script src=\"" + file.toUtf8() + "\"></script>");
        }
        // Each page is written as soon as all its runs are replaced, so the pages before a failed
        // one stay rewritten.
        if (!WriteScriptFile(pageFile, page, errorText))
            return false;
    }
    return true;
}
