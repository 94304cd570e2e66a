#include "QZLinuxPlatform.h"

#include "privatefolders.h"
#include "process.h"
#include "qzlog.h"
#include "qzutils.h"
#include "utf8text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string absolutePath(const std::string &path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.string();
}

// The size of the file at path; 0 when there is none.
off_t fileSize(const std::string &path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// The bytes of the file at path from offset on (at most the last 1 MB).
std::string readFrom(const std::string &path, off_t offset)
{
    constexpr off_t Kept = 1 << 20;
    const off_t size = fileSize(path);
    std::string text;
    std::FILE *file = size > offset ? std::fopen(path.c_str(), "rbe") : nullptr;
    if (!file)
        return text;
    const off_t start = std::max(offset, size - Kept);
    text.resize(static_cast<size_t>(size - start));
    if (fseeko(file, start, SEEK_SET) == 0)
        text.resize(std::fread(text.data(), 1, text.size(), file));
    else
        text.clear();
    std::fclose(file);
    return text;
}

// True when the file system of folder has less room left than a converter
// needs for any book of pages (1 MB).
bool isFull(const std::string &folder)
{
    struct statvfs st;
    return !folder.empty() && statvfs(folder.c_str(), &st) == 0 &&
           static_cast<unsigned long long>(st.f_bavail) * st.f_frsize < (1ull << 20);
}

} // namespace

std::string QZLinuxPlatform::tempFolder()
{
    if (m_tempFolder.empty()) {
        const std::string run = runFolderPath(PrivateTempFolder());
        // The run's folder is private like its parent; another owner's is never used.
        if (run.empty() || (mkdir(run.c_str(), 0700) != 0 && errno != EEXIST) || !IsPrivateFolder(run))
            return std::string();
        // The host marks the folder live from the run's start (and then this
        // shared lock is refused); when it has not, the export does for as
        // long as it runs, or a sweep by another run (in another PID
        // namespace, where our pid is not seen) would take it for a killed
        // run's.
        m_runLock.Hold(run, false);
        m_tempFolder = run + "/qzebook";
        createFolder(m_tempFolder);
    }
    return m_tempFolder;
}

std::string QZLinuxPlatform::appFolder()
{
    if (m_appFolder.empty()) {
        std::error_code ec;
        const fs::path program = fs::read_symlink("/proc/self/exe", ec);
        if (!ec)
            m_appFolder = program.parent_path().string();
    }
    return m_appFolder;
}

bool QZLinuxPlatform::createFolder(const std::string &path)
{
    // One level, as asked; the text is already the name on disk (UTF-8), so
    // there is no second try under a converted name.
    return !path.empty() && mkdir(path.c_str(), 0777) == 0;
}

bool QZLinuxPlatform::copyFile(const std::string &source, const std::string &target)
{
    removePath(target);
    logMessage("copy %s to %s", source.c_str(), target.c_str());
    const std::string parent = folderPartOf(target);
    if (!parent.empty())
        createFolder(parent);
    std::error_code ec;
    const bool copied = fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (!copied || ec) {
        logMessage("copy error:%d", ec.value());
        return false;
    }
    return true;
}

bool QZLinuxPlatform::copyDirectory(const std::string &source, const std::string &target)
{
    removePath(target);
    logMessage("Copy directory from %s to %s", source.c_str(), target.c_str());
    std::error_code ec;
    if (source.empty() || target.empty() || !fs::exists(fs::symlink_status(source, ec))) {
        logMessage("copy error code %d", ENOENT);
        return false;
    }
    const fs::path parent = fs::path(target).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    ec.clear();
    // Links are copied as what they point to: the copy holds real files only,
    // so whatever is later written into it can never land in another folder.
    fs::copy(source, target, fs::copy_options::recursive, ec);
    if (ec) {
        logMessage("copy error code %d", ec.value());
        std::error_code ignored;
        fs::remove_all(target, ignored); // leave no half copy behind
        return false;
    }
    return true;
}

bool QZLinuxPlatform::removePath(const std::string &path)
{
    logMessage("remove file: %s", path.c_str());
    std::error_code ec;
    // remove_all removes a link itself, never what it points to; a trailing
    // "/" would make the system look through the link, so it goes first.
    std::string name = path;
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const std::uintmax_t removed = name.empty() ? 0 : fs::remove_all(name, ec);
    if (ec || removed == 0 || removed == static_cast<std::uintmax_t>(-1)) {
        const int code = ec ? ec.value() : ENOENT;
        logMessage("remove file error: %x %d", code, code);
        return false;
    }
    return true;
}

std::string QZLinuxPlatform::logFolder()
{
    const std::string data = userDataFolder();
    return data.empty() ? tempFolder() : data;
}

std::string QZLinuxPlatform::logPath()
{
    if (m_logPath.empty()) {
        const std::string folder = logFolder();
        if (!folder.empty())
            m_logPath = folder + "/qzebook.log";
    }
    return m_logPath;
}

std::string QZLinuxPlatform::mobiLogPath()
{
    if (m_mobiLogPath.empty()) {
        const std::string folder = logFolder();
        if (!folder.empty())
            m_mobiLogPath = folder + "/mobi.log";
    }
    return m_mobiLogPath;
}

int QZLinuxPlatform::runKindlegen(const std::string &kindlegenFolder, const std::string &opfPath,
                                  const std::string &logPath, const std::string &outputName)
{
    // The converter runs in the program folder, so paths given relative to
    // ours are made absolute first.
    const std::string program = absolutePath(kindlegenFolder + "/kindlegen");
    const std::vector<std::string> arguments {"-locale", "en", "-verbose", "-c0", absolutePath(opfPath),
                                              "-o", outputName};
    std::string parameters;
    for (const std::string &argument : arguments)
        parameters += "\"" + argument + "\" ";
    logMessage("%s %s", program.c_str(), parameters.c_str());
    // The converter's own temporary files go to a folder of this run's work
    // folder: removed after it, and swept with the run's folder when the
    // program is killed while it runs.
    std::string converterTemp = tempFolder().empty() ? std::string() : tempFolder() + "/converter.XXXXXX";
    if (!converterTemp.empty() && !mkdtemp(converterTemp.data()))
        converterTemp.clear();
    ProgramLimits limits{m_converterTimeLimit, m_cancelled, {}};
    if (!converterTemp.empty())
        limits.environment = {"TMPDIR=" + converterTemp};
    // Its messages go to logPath: they are the only word of why no MOBI file came out.
    trimLogFile(logPath);
    m_converterFailureReason.clear();
    const off_t logStart = fileSize(logPath);
    const ProgramRun run = runProgramAndWait(program, arguments, appFolder(), logPath, limits);
    // A full disk is the one failure the user can mend, and the converter
    // says it, if at all, deep in its messages: told from them or from the
    // disks it wrote to, before its temporary files go.
    if (run.started && !run.timedOut && !run.cancelled && run.exitCode != 0 &&
        (readFrom(logPath, logStart).find(std::strerror(ENOSPC)) != std::string::npos ||
         isFull(converterTemp.empty() ? tempFolder() : converterTemp) || isFull(folderPartOf(absolutePath(opfPath)))))
        m_converterFailureReason = std::strerror(ENOSPC);
    if (!converterTemp.empty()) {
        std::error_code ignored;  // remove_all removes links as links
        fs::remove_all(converterTemp, ignored);
    }
    if (run.timedOut) {
        logMessage("converter stopped at its time limit of %d s", m_converterTimeLimit);
        return kConverterTimedOut;
    }
    if (run.cancelled) {
        logMessage("converter cancelled");
        return kConverterCancelled;
    }
    if (!run.started) {
        logMessage("can not start %s", program.c_str());
        return kConverterNotStarted;
    }
    logMessage("converter exit code %d", run.exitCode);
    // 0 only when the converter ran to its end and said it succeeded.
    return run.exitCode;
}

std::string QZLinuxPlatform::utf8ToAnsi(const std::string &text)
{
    return wellFormedUtf8(text);
}

std::string QZLinuxPlatform::ansiToUtf8(const std::string &text)
{
    return wellFormedUtf8(text);
}

bool QZLinuxPlatform::fileExists(const std::string &path)
{
    // Non-blocking so that a named pipe cannot hold the export.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const bool isFile = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return isFile;
}
