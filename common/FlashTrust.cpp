/*
 * Keeps the trust file, a list of folders one per line under the user's data folder, named after
 * the running program. AddFlashTrustFolder reads the existing lines and returns early when the
 * folder is already listed. Otherwise it rewrites the file with the folder appended and drops the
 * oldest lines beyond the cap.
 */
#include "common/FlashTrust.h"

#include "common/AppPaths.h"
#include "common/Formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString programFileBaseName()
{
    // Without a QCoreApplication, the program's path is read from the /proc/self/exe link.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                     : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    QFileInfo info(exe);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0 keeps a name that starts with its only dot whole: "player.bin" gives "player",
    // ".player" stays ".player".
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

QString FlashTrustFolder()
{
    return GetAppDataFolder() + QStringLiteral("Macromedia/Flash Player/#Security/FlashPlayerTrust/");
}

QString FlashTrustFileName()
{
    return FlashTrustFolder() + programFileBaseName() + QStringLiteral("PubFolder.cfg");
}

bool AddFlashTrustFolder(const QString &Folder, QString *errorText)
{
    const QString folder = FlashTrustFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        if (errorText)
            *errorText = QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(ExcludeTrailingSlash(folder));
        return false;
    }
    const QString fileName = FlashTrustFileName();
    QStringList lines;
    if (QFileInfo::exists(fileName)) {
        bool ok = false;
        const QByteArray bytes = ReadBytesFile(fileName, &ok);
        if (!ok) {
            if (errorText)
                *errorText = QStringLiteral("Cannot read \"%1\".").arg(fileName);
            return false;
        }
        QString text = QString::fromUtf8(bytes);
        // CR LF becomes LF so both line endings split alike; the empty piece after a final line
        // break is dropped below.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines = text.split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    for (const QString &line : lines) {
        // The comparison ignores case, so "/A/b" already counts as listed when "/a/B" is there.
        if (line.compare(Folder, Qt::CaseInsensitive) == 0)
            return true;
    }
    lines.append(Folder);
    // 1000 lines plus the new one make 1001; the first is erased, leaving 1000 with the new folder
    // last.
    if (lines.size() > kMaxFlashTrustFolders)
        lines.erase(lines.begin(), lines.end() - kMaxFlashTrustFolders);
    return WriteBytesFile(fileName, JoinCrLf(lines), errorText);
}
