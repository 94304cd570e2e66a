/*
 * Runs an outside program through two forks. The host forks a supervisor that leads its own
 * process group, and the supervisor forks and execs the program inside that group. Everything the
 * child sides need is put into a Launch before the first fork. The supervisor waits for the
 * program and sends a SupervisorReport back over a close-on-exec pipe. Meanwhile the host polls
 * for the supervisor's end, checks the cancel callback and the deadline about five times a second,
 * and on either one kills the whole group.
 */
#include "process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// What the supervisor tells the host through a pipe when the program ended.
struct SupervisorReport
{
    // Nonzero when the exec pipe reached end-of-file with no data, that is, when exec succeeded.
    int started = 0;
    // The program's status as waitpid filled it in; stays 0 when the program was never started.
    int waitStatus = 0;
};

bool isFolder(const std::string &path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// With O_CREAT a missing file is created here, so the output file exists before the program
// appends to it.
bool canAppendTo(const std::string &path)
{
    if (path.empty())
        return false;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// Retries after an interrupted or partial write; any other error, or a zero count, gives up
// silently, since the forked callers have no way to report it.
void writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= size_t(written);
    }
}

// The supervisor's answer to the host's death or a termination signal: the
// whole group goes, the supervisor with it.
void endGroup(int)
{
    // A pid of 0 reaches every process in the caller's group, and none of them can catch or ignore
    // SIGKILL.
    kill(0, SIGKILL);
}

void setHandler(int signal, void (*handler)(int))
{
    // sa_flags stays 0, so there is no SA_RESTART: a blocking call interrupted by one of these
    // handlers returns EINTR, which the read and waitpid loops retry.
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// What the program is started with, made before fork: after it only
// async-signal-safe calls are made.
struct Launch
{
    const char *program;
    char *const *argv;
    const char *output;
    const char *folder;  // nullptr: stay
    char *const *envp;
};

// The host's environment with changes ("NAME=value") put over it.
std::vector<std::string> environmentWith(const std::vector<std::string> &changes)
{
    // Example: with LANG=C in the environment and the change LANG=en_US.UTF-8, the old entry is
    // dropped and the new one is appended after the kept entries. An entry without "=" has its
    // whole text as its name.
    std::vector<std::string> result;
    auto nameOf = [](const std::string &entry) { return entry.substr(0, entry.find('=')); };
    for (char **entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        for (const std::string &change : changes)
            replaced = replaced || nameOf(change) == nameOf(text);
        if (!replaced)
            result.push_back(text);
    }
    result.insert(result.end(), changes.begin(), changes.end());
    return result;
}

[[noreturn]] void execProgram(const Launch &launch, int execErrorFd)
{
    // Ignored dispositions and the signal mask survive exec, so both are reset here and the
    // program starts with default signal behaviour.
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGCHLD})
        setHandler(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int input = open("/dev/null", O_RDONLY);
    // launch.output was checked to be writable by the host; if this open still fails, the program
    // keeps the supervisor's stdout and stderr.
    const int output = open(launch.output, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (input >= 0)
        dup2(input, STDIN_FILENO);
    if (output >= 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
    }
    if (launch.folder && chdir(launch.folder) != 0) {
        // Runs where it is: the folder is only where the program looks first.
    }
    // When exec succeeds nothing below runs and the close-on-exec pipe closes. When it fails,
    // errno goes into the pipe, so the supervisor sees data instead of end-of-file, and the exit
    // status is 127.
    execve(launch.program, launch.argv, launch.envp);
    const int error = errno;
    writeAll(execErrorFd, &error, sizeof error);
    _exit(127);
}

[[noreturn]] void supervise(const Launch &launch, pid_t host, int reportFd)
{
    // Makes the supervisor the leader of a new group, which the forked program inherits; the host
    // makes the same call on it.
    setpgid(0, 0);
    // The host's own handlers (a child-reaping one among them) stay out.
    setHandler(SIGCHLD, SIG_DFL);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        setHandler(signal, endGroup);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The death signal is SIGTERM, which endGroup handles here, so losing the host takes the whole
    // group down.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != host)  // the host died before the line above
        endGroup(0);

    SupervisorReport report;
    int execError[2];
    // Both ends are close-on-exec: the write end held by the program closes when exec succeeds,
    // and that is how got == 0 below tells a started program from a failed exec.
    if (pipe2(execError, O_CLOEXEC) == 0) {
        const pid_t program = fork();
        if (program == 0) {
            close(execError[0]);
            execProgram(launch, execError[1]);
        }
        close(execError[1]);
        if (program > 0) {
            int error = 0;
            ssize_t got;
            do {
                got = read(execError[0], &error, sizeof error);
            } while (got < 0 && errno == EINTR);
            // The read returns 0 on a successful exec and the size of an int when execProgram
            // wrote its errno, which counts as not started.
            report.started = got == 0;  // the pipe closed on exec
            pid_t waited;
            do {
                waited = waitpid(program, &report.waitStatus, 0);
            } while (waited < 0 && errno == EINTR);
        }
    }
    // Written even when pipe2 or fork failed, with started still 0, so the host can always read a
    // whole report.
    writeAll(reportFd, &report, sizeof report);
    // What the program left running in the group ends with it.
    setHandler(SIGTERM, SIG_IGN);
    kill(0, SIGTERM);
    _exit(0);
}

} // namespace

ProgramRun runProgramAndWait(const std::string &program, const std::vector<std::string> &arguments,
                             const std::string &workingFolder, const std::string &outputFile,
                             const ProgramLimits &limits)
{
    ProgramRun run;
    std::vector<char *> argv;
    // These pointers point into program, arguments and the local environment vector, which all
    // outlive the fork; each child gets them along with its copy of the memory.
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string output = canAppendTo(outputFile) ? outputFile : std::string("/dev/null");
    std::vector<std::string> environment = environmentWith(limits.environment);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // A working folder that is not a directory becomes nullptr, and the program then runs in the
    // host's current folder.
    const Launch launch{program.c_str(), argv.data(), output.c_str(),
                        isFolder(workingFolder) ? workingFolder.c_str() : nullptr, envp.data()};

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return run;
    const pid_t host = getpid();
    const pid_t supervisor = fork();
    if (supervisor == 0) {
        close(report[0]);
        supervise(launch, host, report[1]);
    }
    close(report[1]);
    if (supervisor < 0) {
        close(report[0]);
        return run;
    }
    setpgid(supervisor, supervisor);  // no matter which of the two comes first

    using Clock = std::chrono::steady_clock;
    // With timeLimitSeconds 0 the deadline is now, but it is only tested when the limit is
    // positive.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.timeLimitSeconds);
    int status = 0;
    for (;;) {
        const pid_t waited = waitpid(supervisor, &status, WNOHANG);
        // A waitpid error other than EINTR means the supervisor cannot be waited for, and the loop
        // ends as if it had ended.
        if (waited == supervisor || (waited < 0 && errno != EINTR))
            break;
        run.cancelled = limits.cancelled && limits.cancelled();
        run.timedOut = !run.cancelled && limits.timeLimitSeconds > 0 && Clock::now() >= deadline;
        if (run.cancelled || run.timedOut) {
            // A negative pid signals the supervisor's whole group, which holds the program and
            // anything it started.
            kill(-supervisor, SIGKILL);
            while (waitpid(supervisor, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        // Wakes early when the supervisor reports the program's end.
        pollfd ended{report[0], POLLIN, 0};
        // The result is not checked: a timeout, a wake-up and an error all lead to the next
        // waitpid.
        poll(&ended, 1, 200);
    }
    // Whatever of the group is still there goes now.
    kill(-supervisor, SIGKILL);

    SupervisorReport said;
    ssize_t got;
    do {
        // The supervisor has ended, so its write end is closed and this read cannot block. It
        // returns the report, or 0 when the group was killed before the report was written.
        got = read(report[0], &said, sizeof said);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A cancelled or timed-out run counts as started without looking at the report, and exitCode
    // stays -1.
    if (run.cancelled || run.timedOut) {
        run.started = true;
        return run;
    }
    // A short or missing report, as when the supervisor died before writing it, leaves started
    // false.
    if (got != ssize_t(sizeof said))
        return run;
    run.started = said.started != 0;
    // Only a normal exit sets exitCode; a program ended by a signal keeps -1.
    if (run.started && WIFEXITED(said.waitStatus))
        run.exitCode = WEXITSTATUS(said.waitStatus);
    return run;
}
