// The library's boundary: the four C exports and the frame each export builds
// around its exporter (platform object, progress target, debug log, failure
// text). The exports remove their work folders on every way out, and the run
// folders that killed runs left are swept while an export runs.
#include "tomeforge.h"

#include "QZEpubExport.h"
#include "QZLinuxPlatform.h"
#include "QZMOBIExport.h"
#include "leftoverfolders.h"
#include "qzlog.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>

#define TOMEFORGE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

intptr_t progressWindow = 0;
std::string lastErrorMessage;

// The process-wide state above (and the log switch, the current platform and
// the exporters' shared lists) serves one export at a time.
std::mutex exportMutex;
thread_local bool insideExport = false;

const char *const ExportRunningText = "another export is running";

// TOMEFORGE_LOG=1 in the environment asks for the debug log.
bool logAskedFor()
{
    const char *value = std::getenv("TOMEFORGE_LOG");
    return value && std::strcmp(value, "1") == 0;
}

// Asks the host's progress target whether the export is cancelled.
bool hostCancelled()
{
    const auto *target = reinterpret_cast<const TomeforgeProgress *>(progressWindow);
    return target && target->cancelled && target->cancelled(target->context) != 0;
}

// Sends the percentage done to the host's progress target.
int reportProgress(const char * /*stepText*/, float fraction)
{
    if (progressWindow != 0) {
        const auto *target = reinterpret_cast<const TomeforgeProgress *>(progressWindow);
        if (target->fn)
            target->fn(target->context, static_cast<int>(fraction * 100.0f));
    }
    return 0;
}

// The platform object of one call, registered for exactly as long as it lives.
class CallPlatform
{
public:
    CallPlatform() { setCurrentPlatform(&m_platform); }
    ~CallPlatform() { setCurrentPlatform(nullptr); }

    bool holdsRunFolder() const { return m_platform.holdsRunFolder(); }

private:
    QZLinuxPlatform m_platform;
};

// Runs one export: others wait for it, and one started from inside it (from
// its progress callback) is refused. No exception leaves the library.
template <typename Work>
int runExport(Work work)
{
    if (insideExport) {
        lastErrorMessage = ExportRunningText;
        return 0;
    }
    std::lock_guard<std::mutex> lock(exportMutex);
    insideExport = true;
    int result = 0;
    try {
        result = work();
    } catch (const std::exception &e) {
        lastErrorMessage = std::string("export failed: ") + e.what();
    } catch (...) {
        lastErrorMessage = "export failed";
    }
    insideExport = false;
    return result;
}

// The export type values epub_export is called with; each gives the
// fixed-layout EPUB. Any other is a caller's mistake.
constexpr int LowestEpubType = 0;
constexpr int HighestEpubType = 5;

// A call's text arguments by their names in the interface.
struct NamedArgument
{
    const char *name;
    const char *value;
};

// Why a call cannot be an export: the first text argument it lacks. Empty
// when it has them all.
std::string missingArgument(std::initializer_list<NamedArgument> arguments)
{
    for (const NamedArgument &argument : arguments)
        if (!argument.value)
            return std::string("no ") + argument.name + " given";
    return std::string();
}

// The frame of one export around its exporter: the call's platform, the
// progress target, the log switch the environment asks for, and the
// exporter's text when it fails. A call refused for its arguments fails with
// refusal before any of it. announce runs before the switch is looked at;
// run gets the exporter and does the export.
template <typename Exporter, typename Announce, typename Run>
int exportWith(const std::string &refusal, intptr_t progress, Announce announce, Run run)
{
    return runExport([&] {
        if (!refusal.empty()) {
            lastErrorMessage = refusal;
            return 0;
        }
        CallPlatform platform;
        // <private folder>/run-<pid>/qzebook
        const std::string temp = currentPlatform()->tempFolder();
        const std::string runFolder = temp.empty() ? std::string() : std::filesystem::path(temp).parent_path().string();
        bool result = false;
        {
            // Folders of killed runs go while this export runs, never before it.
            const LeftoverSweep sweep(runFolder.empty() ? std::string()
                                                        : std::filesystem::path(runFolder).parent_path().string());
            progressWindow = progress;
            currentPlatform()->setCancelCheck(hostCancelled);
            announce();
            Exporter exporter;
            if (logAskedFor())
                setDebugLog(true);
            exporter.setProgressCallback(reportProgress);
            result = run(exporter);
            if (!result)
                lastErrorMessage = exporter.getError();
        }
        // The temporary folder and the run's folder stay only while they hold
        // something (the host's files of this run): removing a folder that is
        // not empty fails. A run folder the host holds stays as its mark.
        std::error_code ignored;
        if (!temp.empty())
            std::filesystem::remove(temp, ignored);
        if (!runFolder.empty() && platform.holdsRunFolder())
            std::filesystem::remove(runFolder, ignored);
        return result ? 1 : 0;
    });
}

} // namespace

TOMEFORGE_EXPORT int epub_export(int type, const char *bookFolder, const char *templateRoot,
                                 const char *outputFile, intptr_t progress)
{
    std::string refusal = missingArgument({{"bookFolder", bookFolder}, {"templateRoot", templateRoot}, {"outputFile", outputFile}});
    if (refusal.empty() && (type < LowestEpubType || type > HighestEpubType))
        refusal = "unknown export type " + std::to_string(type);
    return exportWith<QZEPUB::QZEpubExport>(
        refusal, progress,
        // Only the log shows the type asked for: the export is fixed-layout EPUB always.
        [&] { logMessage("Epub export: %d, %s", type, orNull(outputFile)); },
        [&](QZEPUB::QZEpubExport &exporter) {
            return exporter.exportBook(FixedLayoutEPUB, bookFolder, templateRoot, outputFile);
        });
}

TOMEFORGE_EXPORT int mobi_export(int /*type*/, const char *bookFolder, const char *templateRoot,
                                 const char *outputFile, intptr_t progress)
{
    return exportWith<QZEPUB::QZMOBIExport>(
        missingArgument({{"bookFolder", bookFolder}, {"templateRoot", templateRoot}, {"outputFile", outputFile}}),
        progress, [] {},
        [&](QZEPUB::QZMOBIExport &exporter) {
            return exporter.exportBook(FixedLayoutMOBI, bookFolder, templateRoot, outputFile);
        });
}

TOMEFORGE_EXPORT const char *getErrorMessage()
{
    // Between exports only: wait for one running on another thread.
    if (insideExport)
        return lastErrorMessage.c_str();
    std::lock_guard<std::mutex> lock(exportMutex);
    return lastErrorMessage.c_str();
}

TOMEFORGE_EXPORT int textbase_export(int type, const char *pdfFile, const char *ownerPassword,
                                     const char *bookFolder, const char *epubTemplateRoot,
                                     const char *mobiTemplateRoot, const char *epubOutput,
                                     const char *mobiOutput, intptr_t progress)
{
    return exportWith<QZEPUB::QZEpubExport>(std::string(), progress, [] {}, [&](QZEPUB::QZEpubExport &exporter) {
        // The owner password is never logged.
        logMessage("start text base export: %d, %s, %s, %s, %s, %s, %s ", type, orNull(pdfFile), orNull(bookFolder),
                   orNull(epubTemplateRoot), orNull(mobiTemplateRoot), orNull(epubOutput), orNull(mobiOutput));
        // The text-based export always writes its log and keeps its work folder.
        setDebugLog(true);
        exporter.setRemoveWorkFolder(0);
        return exporter.exportTextBase(pdfFile, ownerPassword, bookFolder, epubTemplateRoot, mobiTemplateRoot,
                                       epubOutput, mobiOutput, type);
    });
}
