// The one platform object of the library: the file operations on work and
// template folders, the code-page conversions and the outside MOBI converter
// go through it (the files of a book folder open through bookfiles.h). Each
// export registers its own for the length of the call.
#pragma once

#include <string>

class QZPlatform
{
public:
    virtual ~QZPlatform() = default;

    virtual std::string tempFolder() = 0;
    virtual std::string appFolder() = 0;
    virtual bool createFolder(const std::string &path) = 0;
    virtual bool copyFile(const std::string &source, const std::string &target) = 0;
    virtual bool copyDirectory(const std::string &source, const std::string &target) = 0;
    virtual bool removePath(const std::string &path) = 0;
    virtual std::string logPath() = 0;
    virtual std::string mobiLogPath() = 0;
    // Runs the converter on the OPF package; its exit status (0: converted),
    // -1 when it could not be started or did not end normally.
    virtual int runKindlegen(const std::string &kindlegenFolder, const std::string &opfPath,
                             const std::string &logPath, const std::string &outputName) = 0;
    virtual std::string utf8ToAnsi(const std::string &text) = 0;
    virtual std::string ansiToUtf8(const std::string &text) = 0;
    virtual bool fileExists(const std::string &path) = 0;
};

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
