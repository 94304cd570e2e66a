#include "publishing/PublicationList.h"

#include "common/AppPaths.h"
#include "common/PrivateRunFolders.h"

#include <QFile>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The second line of a list that names every path; lists without it name
// only the top-level entries.
constexpr const char *kEveryPathLine = "paths=all";

// The book's identity in the list: its title, which is what the published
// book is known by, never a folder of the author's machine.
QString BookIdentityLine(const QString &bookTitle)
{
    return "book=" + QString::fromLatin1(QUrl::toPercentEncoding(bookTitle));
}

// A list another user could have written could make this run set aside the
// user's own files: only a plain file of this user's is read.
QByteArray ReadOwnList(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st = {};
    QFile list;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !IsOwnedByThisUser(st) ||
        !list.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    return list.readAll();
}

bool IsRelativePath(const QString &path)
{
    const QStringList parts = (path.endsWith('/') ? path.chopped(1) : path).split('/');
    for (const QString &part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

} // namespace

TPublicationList TPublicationList::Read(const QString &folder, const QString &bookTitle, const QString &sourceFolder)
{
    TPublicationList list;
    QStringList lines =
        QString::fromUtf8(ReadOwnList(IncludeTrailingSlash(folder) + kPublicationListName)).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return list;
    const QString identity = lines.takeFirst();
    if (identity != BookIdentityLine(bookTitle) && identity != "source=" + IncludeTrailingSlash(sourceFolder))
        return list;
    list.m_isPublication = true;
    list.m_topOnly = lines.value(0) != kEveryPathLine;
    if (!list.m_topOnly)
        lines.removeFirst();
    for (const QString &line : std::as_const(lines)) {
        if (!IsRelativePath(line) || (list.m_topOnly && line.contains('/')))
            continue;
        list.m_paths.insert(line);
        for (qsizetype slash = line.indexOf('/'); slash >= 0 && slash + 1 < line.size(); slash = line.indexOf('/', slash + 1))
            list.m_holding.insert(line.left(slash));
    }
    return list;
}

QByteArray TPublicationList::Text(const QString &bookTitle, const QStringList &paths)
{
    return (BookIdentityLine(bookTitle) + "\n" + kEveryPathLine + "\n" + paths.join('\n') + "\n").toUtf8();
}

bool TPublicationList::Made(const QString &relative, bool folder) const
{
    if (m_topOnly)
        return !relative.contains('/') && m_paths.contains(relative);
    return m_paths.contains(folder ? relative + "/" : relative);
}

bool TPublicationList::Covers(const QString &relative, bool folder) const
{
    if (m_topOnly)
        return m_paths.contains(relative.section('/', 0, 0));
    return Made(relative, folder);
}

bool TPublicationList::MadeInside(const QString &relative) const
{
    return !m_topOnly && m_holding.contains(relative);
}
