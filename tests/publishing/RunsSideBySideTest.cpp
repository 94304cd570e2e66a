// Runs side by side, as real processes: a live run's folders stay whatever
// pid its name carries (also a run in another PID namespace), and runs that
// write the shared settings at once all keep what they wrote.
#include "EndedProcess.h"
#include "TouchFile.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"
#include "common/PrivateRunFolders.h"
#include "common/ProcessEnded.h"
#include "common/RunOwnedEntries.h"
#include "publishing/PublicationStaging.h"
#include "publishing/PublishChoices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// The parts a child process plays: its role and the folder it shares with
// the test that started it.
const char *const kRoleVariable = "QUILLORA_SIDE_BY_SIDE_ROLE";
const char *const kSharedVariable = "QUILLORA_SIDE_BY_SIDE_FOLDER";
// The child runs the test that starts it, which then plays the child's part.
QString ChildTest()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
}

// Every wait of these tests, on the children and by them.
constexpr int kSideBySideWaitMs = 120 * 1000;

bool WaitForSignalFile(const QString &file, QDeadlineTimer deadline)
{
    while (!QFileInfo::exists(file)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QString ReadChildText(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool WriteAtOnce(const QString &file, const QString &text)
{
    // Written beside and renamed: a reader never sees half of it.
    {
        QFile f(file + ".part");
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) != text.toUtf8().size())
            return false;
    }
    return QFile::rename(file + ".part", file);
}

// The shared temporary folder's entries that a conversion, a publication
// and the run itself make, each named with the run's pid.
QStringList MakeRunEntries(const QString &outputFolder)
{
    const QString run = RunFolder();
    QDir().mkpath(run + "quillora/template");
    TouchFile(run + "quillora/template/contents.xml");
    QTemporaryDir conversion(GetTempFolder() +
                             RunOwnedTemplate(QStringLiteral("quillora-conversion"), QCoreApplication::applicationPid()));
    conversion.setAutoRemove(false);
    TouchFile(conversion.filePath("book/index.html"));
    const QString staging = MakeStagingFolder(outputFolder);
    TouchFile(staging + "index.html");
    return {run + "quillora/template/contents.xml", conversion.filePath("book/index.html"), staging + "index.html"};
}

// Every sweep a run makes at its start.
void SweepAsARunStarts(const QString &outputFolder)
{
    SweepRunFoldersOfEndedRuns(GetTempFolder());
    SweepEntriesOfEndedRuns(GetTempFolder(), QStringLiteral("quillora-conversion"));
    SweepEndedStagingFolders(outputFolder);
}

} // namespace

namespace {

// What a child process that a test below starts does, in place of that test.
void PlayChildPart()
{
    const QString role = qEnvironmentVariable(kRoleVariable);
    const QString shared = qEnvironmentVariable(kSharedVariable);
    const QDeadlineTimer deadline(kSideBySideWaitMs);
    if (role == "namespace") {
        // A run whose pid the test's process does not see: its folders are
        // made, the other run sweeps, and they must all still be there.
        qputenv("TMPDIR", QFile::encodeName(shared + "/tmp"));
        const QStringList entries = MakeRunEntries(shared + "/out");
        ASSERT_TRUE(WriteAtOnce(shared + "/ready", QString::number(getpid()) + "\n" + entries.join('\n')));
        ASSERT_TRUE(WaitForSignalFile(shared + "/swept", deadline));
        for (const QString &entry : entries)
            EXPECT_TRUE(QFileInfo::exists(entry)) << entry.toStdString();
    } else {
        // One of several runs writing the shared settings at the same moment.
        const QString name = role;
        IniFile ini(shared + "/Quillora.ini");
        ASSERT_TRUE(WaitForSignalFile(shared + "/go", deadline));
        RememberOutputFolder(ini, "/books/" + name);
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(ini.WriteString(name, QString::number(i), "value " + QString::number(i)));
    }
}

} // namespace

// A run in its own PID namespace (a container sharing /tmp with the host)
// and a run on the host: the host's sweeps leave the live run's folders.
TEST(RunsSideBySide, SweepsLeaveTheFoldersOfALiveRunInAnotherPidNamespace)
{
    if (qEnvironmentVariableIsSet(kRoleVariable))
        return PlayChildPart();
    if (geteuid() != 0)
        GTEST_SKIP() << "a PID namespace cannot be made here (needs root)";
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ASSERT_TRUE(QDir().mkpath(shared.filePath("tmp")) && QDir().mkpath(shared.filePath("out")));
    // The child gets a pid that has ended here, as a container's run has
    // one that nothing here may hold.
    const long long pid = EndedProcessId();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRoleVariable, "namespace");
    environment.insert(kSharedVariable, shared.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start("unshare", {"-pf", "--mount-proc", "sh", "-c",
                            "echo " + QString::number(pid - 1) + " > /proc/sys/kernel/ns_last_pid; \"$0\" \"$1\"",
                            QCoreApplication::applicationFilePath(), ChildTest()});
    ASSERT_TRUE(child.waitForStarted(kSideBySideWaitMs));
    const QDeadlineTimer deadline(kSideBySideWaitMs);
    while (!QFileInfo::exists(shared.filePath("ready")) && child.state() == QProcess::Running && !deadline.hasExpired())
        child.waitForFinished(20);
    if (!QFileInfo::exists(shared.filePath("ready"))) {
        child.waitForFinished(kSideBySideWaitMs);
        GTEST_SKIP() << "unshare is not allowed here: " << child.readAllStandardOutput().toStdString();
    }
    const QStringList ready = ReadChildText(shared.filePath("ready")).split('\n');
    const long long childPid = ready.first().toLongLong();
    if (!ProcessHasEnded(childPid)) {
        WriteAtOnce(shared.filePath("swept"), "");
        child.waitForFinished(kSideBySideWaitMs);
        GTEST_SKIP() << "the run in the namespace got pid " << childPid << ", which a process here holds";
    }

    const QByteArray ownTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared.filePath("tmp")));
    SweepAsARunStarts(shared.filePath("out"));
    const QStringList entries = ready.mid(1);
    for (const QString &entry : entries)
        EXPECT_TRUE(QFileInfo::exists(entry)) << entry.toStdString();
    ASSERT_TRUE(WriteAtOnce(shared.filePath("swept"), ""));
    ASSERT_TRUE(child.waitForFinished(kSideBySideWaitMs));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    // Once that run has ended, its leftovers go.
    SweepAsARunStarts(shared.filePath("out"));
    for (const QString &entry : entries)
        EXPECT_FALSE(QFileInfo::exists(entry)) << entry.toStdString();
    qputenv("TMPDIR", ownTemp);
}

// The same rule without a namespace: the entries of a run whose pid is not
// seen stay for as long as a run holds its run folder, of each kind.
TEST(RunsSideBySide, EntriesOfAnEndedPidStayWhileItsRunFolderIsHeld)
{
    QTemporaryDir out;
    const QString temp = GetTempFolder();
    const QString pid = QString::number(EndedProcessId());
    const QString run = temp + "run-" + pid;
    ASSERT_TRUE(QDir().mkdir(run));
    ASSERT_TRUE(QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(TouchFile(run + "/quillora/temp0.pdf"));
    const QString record = temp + "publishing-" + pid + "-abc123";
    const QString staging = IncludeTrailingSlash(QFileInfo(out.path()).path()) + "." +
                            QFileInfo(out.path()).fileName() + ".quillora-publishing-" + pid + "-abc123";
    ASSERT_TRUE(TouchFile(staging + "/index.html"));
    ASSERT_TRUE(WriteAtOnce(record, staging + "\n"));
    const struct
    {
        const char *kind;
        QString file;
    } entries[] = {
        {"run folder", run + "/quillora/temp0.pdf"},
        {"conversion folder", temp + "quillora-conversion-" + pid + "-abc123/book/index.html"},
        {"offline book", temp + "offline-" + pid + "-abc123.zip"},
        {"staging record", record},
        {"staging folder", staging + "/index.html"},
    };
    for (const auto &entry : entries)
        ASSERT_TRUE(QFileInfo::exists(entry.file) || TouchFile(entry.file)) << entry.kind;

    auto lock = std::make_unique<RunLock>();
    ASSERT_TRUE(lock->Hold(QFile::encodeName(run).toStdString(), true));
    const auto sweep = [&] {
        SweepAsARunStarts(out.path());
        SweepEntriesOfEndedRuns(temp, QStringLiteral("offline"), {QStringLiteral(".zip")});
    };
    sweep();
    for (const auto &entry : entries)
        EXPECT_TRUE(QFileInfo::exists(entry.file)) << entry.kind << " of a live run";
    lock.reset();
    sweep();
    for (const auto &entry : entries)
        EXPECT_FALSE(QFileInfo::exists(entry.file)) << entry.kind << " of an ended run";
}

// Eight runs write the shared settings at the same moment: each one's output
// folder is in the recent list, and every key each wrote is there.
TEST(RunsSideBySide, RunsWritingTheSharedSettingsAtOnceKeepEachOnesEntries)
{
    if (qEnvironmentVariableIsSet(kRoleVariable))
        return PlayChildPart();
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    IniFile ini(shared.filePath("Quillora.ini"));
    ASSERT_TRUE(ini.WriteString("Options", "LastPDFPath", "/books"));
    const QStringList names = {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QString &name : names) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kRoleVariable, name);
        environment.insert(kSharedVariable, shared.path());
        child->setProcessEnvironment(environment);
        child->start(QCoreApplication::applicationFilePath(), {ChildTest()});
        ASSERT_TRUE(child->waitForStarted(kSideBySideWaitMs));
        children.push_back(std::move(child));
    }
    ASSERT_TRUE(WriteAtOnce(shared.filePath("go"), ""));
    for (const auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(kSideBySideWaitMs));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }

    QStringList recent = RecentOutputFolders(ini);
    recent.sort();
    QStringList expected;
    for (const QString &name : names)
        expected << "/books/" + name;
    EXPECT_EQ(recent, expected);
    for (const QString &name : names)
        EXPECT_EQ(ini.ReadSection(name).size(), 40) << name.toStdString();
    EXPECT_EQ(ini.ReadString("Options", "LastPDFPath", ""), "/books");
}
