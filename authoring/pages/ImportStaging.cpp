#include "pages/ImportStaging.h"

#include "common/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TImportStaging::TImportStaging(const BookState &book)
    : m_book(book.ProjectFolder()), m_root(book.ProjectFolder() + FolderName() + '/')
{
}

bool TImportStaging::Prepare(QString *errorText)
{
    Discard();
    for (const QString &folder : {PagesFolder(), DesignFolder(), ThumbsFolder(), VectorFolder()}) {
        if (!QDir().mkpath(folder)) {
            if (errorText)
                *errorText = QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder);
            return false;
        }
    }
    return true;
}

bool TImportStaging::MoveIn(const std::function<void(const QString &file)> &replaced, QString *errorText)
{
    // Only files of the folder Prepare made: never from where a link leads.
    if (!IsRealFolder(m_root)) {
        if (errorText)
            *errorText = QStringLiteral("\"%1\" is no folder of the book's own.").arg(m_root);
        return false;
    }
    QDirIterator it(m_root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString staged = it.next();
        const QString target = m_book + staged.mid(m_root.size());
        // Never into a linked folder of the book: what lies there is not its own.
        const bool linked = LinkOnTheWay(m_book, target);
        if (!linked) {
            if (QFileInfo::exists(target) && replaced)
                replaced(target);
            QFile::remove(target);  // a link there goes as the link
        }
        if (linked || !QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::rename(staged, target)) {
            if (errorText)
                *errorText = QStringLiteral("\"%1\" could not be moved to \"%2\".").arg(staged, target);
            return false;
        }
    }
    Discard();
    return true;
}

void TImportStaging::Discard()
{
    RemoveEntry(m_root);
}
