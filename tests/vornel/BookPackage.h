// Offline packages for the player's tests: a book published by make-test-book
// (8 pages, start page 7, the title "Summer Catalogue"), zipped and appended
// to a player program by the publishing's own package writer.
#pragma once

#include "HelperStart.h"
#include "common/AppPaths.h"
#include "common/FileSystemPath.h"
#include "common/Formats.h"
#include "common/PrivateRunFolders.h"
#include "common/ZipFolder.h"
#include "player/OfflineBook.h"
#include "publishing/OfflineEdition.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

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

// What the player left in the private temporary folder: its books and
// archives. The run folders, each run's mark while it runs, are not counted
// here (LeftoverRunFolders).
inline QStringList TemporaryLeftovers()
{
    QStringList left;
    for (const QString &entry :
         QDir(GetTempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (RunFolderOwner(QFile::encodeName(entry).toStdString()) == 0)
            left << entry;
    return left;
}

// The run folders in the private temporary folder other than this test
// program's own: those of players that have not removed theirs.
inline QStringList LeftoverRunFolders()
{
    QStringList left;
    for (const QString &entry : QDir(GetTempFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const long long owner = RunFolderOwner(QFile::encodeName(entry).toStdString());
        if (owner != 0 && owner != static_cast<long long>(getpid()))
            left << entry;
    }
    return left;
}

// The player programs a test starts. When it goes, pass or fail, the ones
// still running are killed and what each left in the temporary folder (its
// offline-<pid>-* book and archive) is removed, so the next test finds the
// folder as this one did.
class PlayerRuns
{
public:
    PlayerRuns() = default;
    PlayerRuns(const PlayerRuns &) = delete;
    PlayerRuns &operator=(const PlayerRuns &) = delete;
    ~PlayerRuns()
    {
        for (const auto &player : m_players)
            if (player->state() != QProcess::NotRunning) {
                player->kill();
                player->waitForFinished(30000);
            }
        m_players.clear();
        for (const qint64 pid : m_pids) {
            const QString own = OfflineTempTemplate(pid).chopped(6);  // without the XXXXXX
            for (const QString &entry : TemporaryLeftovers())
                if (entry.startsWith(own)) {
                    std::error_code ec;  // remove_all never follows a link
                    std::filesystem::remove_all(FileSystemPath(GetTempFolder() + entry), ec);
                }
        }
    }

    // program with QT_QPA_PLATFORM=offscreen added to env; null when it does
    // not start.
    QProcess *Start(const QString &program, QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_players.push_back(std::make_unique<QProcess>());
        QProcess *player = m_players.back().get();
        player->setProcessEnvironment(env);
        player->start(program, QStringList());
        if (!HelperStarted(*player, QStringLiteral("the player")))
            return nullptr;
        m_pids.append(player->processId());
        return player;
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_players;
    QList<qint64> m_pids;
};

// An offline folder that holds the player page: a book unpacked and shown.
inline bool ABookIsShown()
{
    for (const QString &entry : TemporaryLeftovers())
        if (QFileInfo(GetTempFolder() + entry + "/" + kPlayerPageName).isFile())
            return true;
    return false;
}

} // namespace bookpackage
