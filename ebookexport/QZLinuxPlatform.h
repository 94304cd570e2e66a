// The platform object on Linux. Folders are looked up on first use and kept
// for the object's life (one export).
//
// Where things go: the temporary folder is <private temp folder>/run-<pid>/qzebook;
// the logs qzebook.log and mobi.log are written to the user's data folder
// ($XDG_DATA_HOME/Quillora), since the host program's folder is read-only once
// installed (the temporary folder when there is no data folder).
#pragma once

#include "QZPlatform.h"

#include "common/PrivateRunFolders.h"

class QZLinuxPlatform : public QZPlatform
{
public:
    std::string tempFolder() override;
    std::string appFolder() override;
    bool createFolder(const std::string &path) override;
    bool copyFile(const std::string &source, const std::string &target) override;
    bool copyDirectory(const std::string &source, const std::string &target) override;
    bool removePath(const std::string &path) override;
    std::string logPath() override;
    std::string mobiLogPath() override;
    int runKindlegen(const std::string &kindlegenFolder, const std::string &opfPath,
                     const std::string &logPath, const std::string &outputName) override;
    std::string utf8ToAnsi(const std::string &text) override;
    std::string ansiToUtf8(const std::string &text) override;
    bool fileExists(const std::string &path) override;

    // Whether this object, not the host, marks the run folder as the run's
    // (the host holds it from the run's start when it made it): the folder
    // is then this export's to remove once it is empty.
    bool holdsRunFolder() const { return m_runLock.IsHeld(); }

private:
    std::string logFolder();

    std::string m_tempFolder;
    RunLock m_runLock;
    std::string m_logPath;
    std::string m_mobiLogPath;
    std::string m_appFolder;
};
