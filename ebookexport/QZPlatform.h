// The one platform object of the library: the file operations on work and
// template folders, the code-page conversions and the outside MOBI converter
// go through it (the files of a book folder open through bookfiles.h). Each
// export registers its own for the length of the call.
#pragma once

#include <functional>
#include <string>
#include <utility>

// What runKindlegen gives besides the converter's own exit status.
inline constexpr int kConverterNotStarted = -1;  // also: did not end normally
inline constexpr int kConverterTimedOut = -2;
inline constexpr int kConverterCancelled = -3;

// How long the MOBI converter may run: Calibre needs a few seconds for an
// ordinary book and a few minutes for one of a thousand pages; a run far
// beyond that is stuck on something no reader needs.
inline constexpr int kDefaultConverterTimeLimit = 600;

class QZPlatform
{
public:
    virtual ~QZPlatform() = default;

    // The converter's time limit in seconds (0: none) and the host's cancel,
    // asked while the converter runs (empty: never cancelled).
    void setConverterTimeLimit(int seconds) { m_converterTimeLimit = seconds; }
    int converterTimeLimit() const { return m_converterTimeLimit; }
    void setCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    // What the system says made the last converter run fail ("No space left
    // on device"), where it can be told; empty otherwise.
    const std::string &converterFailureReason() const { return m_converterFailureReason; }

    virtual std::string tempFolder() = 0;
    virtual std::string appFolder() = 0;
    virtual bool createFolder(const std::string &path) = 0;
    virtual bool copyFile(const std::string &source, const std::string &target) = 0;
    virtual bool copyDirectory(const std::string &source, const std::string &target) = 0;
    virtual bool removePath(const std::string &path) = 0;
    virtual std::string logPath() = 0;
    virtual std::string mobiLogPath() = 0;
    // Runs the converter on the OPF package; its exit status (0: converted),
    // kConverterNotStarted when it could not be started or did not end
    // normally, kConverterTimedOut or kConverterCancelled when it was ended
    // (with everything it started).
    virtual int runKindlegen(const std::string &kindlegenFolder, const std::string &opfPath,
                             const std::string &logPath, const std::string &outputName) = 0;
    virtual std::string utf8ToAnsi(const std::string &text) = 0;
    virtual std::string ansiToUtf8(const std::string &text) = 0;
    virtual bool fileExists(const std::string &path) = 0;

protected:
    int m_converterTimeLimit = kDefaultConverterTimeLimit;
    std::function<bool()> m_cancelled;
    std::string m_converterFailureReason;
};

// Why a converter run that gave result (not 0) made no file, for the
// export's failure text: "the converter ended with 5", "the converter was
// stopped at its time limit of 600 s", ..., followed by the system's reason
// when there is one ("the converter ended with 1: No space left on device").
std::string converterFailureText(int result, int timeLimitSeconds, const std::string &reason = std::string());

// Registers platform as the current one (nullptr ends the registration).
void setCurrentPlatform(QZPlatform *platform);

// The registered platform; outside an export, when none is registered, a
// process-wide Linux platform, so a caller never gets a dangling or null one.
QZPlatform *currentPlatform();

// A new work folder of its own under the platform's temporary folder (named
// by makeUniqueWorkFolder from prefix and title, or from "badtitle" when the
// title makes no usable name) holding a copy of templateFolder; empty, with
// nothing left behind, when either cannot be made.
std::string copyTemplateToNewWorkFolder(QZPlatform &platform, const std::string &templateFolder,
                                        const std::string &prefix, const std::string &title);
