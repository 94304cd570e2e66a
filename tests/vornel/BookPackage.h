// Offline packages for the player's tests: a book published by make-test-book
// (8 pages, start page 7, the title "Summer Catalogue"), zipped and appended
// to a player program by the publishing's own package writer.
#pragma once

#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/ZipFolder.h"
#include "publishing/OfflineEdition.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace bookpackage {

inline const QString kTitle = QStringLiteral("Summer Catalogue");

// Publishes the test book into folder + "/published" and returns that folder
// (empty after a failure of the test).
inline QString PublishBook(const QString &folder)
{
    QProcess maker;
    maker.start(QStringLiteral(QUILLORA_MAKE_TEST_BOOK),
                {"--out", folder + "/book", "--pages", "8", "--title", kTitle, "--publish", folder + "/published",
                 "StartPageNumber=7"});
    if (!maker.waitForFinished(180000) || maker.exitCode() != 0) {
        ADD_FAILURE() << "make-test-book: " << maker.readAllStandardError().toStdString();
        return {};
    }
    const QJsonObject result = QJsonDocument::fromJson(maker.readAllStandardOutput()).object();
    return result.value("published").toString();
}

// Random bytes standing for a player program.
inline QByteArray RandomProgram(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// The package exeFile: player + the archive of bookFolder (kept as zipFile) + trailer.
inline bool MakePackage(const QString &player, const QString &bookFolder, const QString &zipFile,
                        const QString &exeFile)
{
    QString error;
    if (!ZipFolder(bookFolder, zipFile, &error) ||
        MakeOfflineExe(player, zipFile, exeFile, nullptr, &error) != TPackageResult::Made) {
        ADD_FAILURE() << error.toStdString();
        return false;
    }
    return true;
}

// What the player left in the private temporary folder.
inline QStringList TemporaryLeftovers()
{
    return QDir(GetTempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace bookpackage
