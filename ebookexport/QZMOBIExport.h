// The MOBI exporter: a fixed-layout MOBI file from a published book folder,
// through an OPF package and the outside converter. Its loader takes media
// files through numbered copies (the file cache).
#pragma once

#include "QZBookLoader.h"
#include "QZEpubExport.h"

#include <memory>
#include <string>

class QZPlatform;

namespace QZEPUB {

class QZMOBIExport
{
public:
    QZMOBIExport();
    ~QZMOBIExport();
    QZMOBIExport(const QZMOBIExport &) = delete;
    QZMOBIExport &operator=(const QZMOBIExport &) = delete;

    const std::string &getError() const { return m_errorText; }
    bool exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile);
    void setProgressCallback(QZProgressCallback callback) { m_progressCallback = callback; }
    void setRemoveWorkFolder(int flag) { m_removeWorkFolder = flag; }

private:
    void reset();
    void progressStep(const char *text);
    bool loadBook();

    QZBookLoader m_loader;
    QZProgressCallback m_progressCallback = nullptr;
    int m_removeWorkFolder = 1;
    std::string m_errorText;
    int m_type = 0;
    std::string m_bookFolder;
    std::string m_templateFolder;
    std::string m_outputFile;
    std::string m_kindlegenFolder;
    std::string m_workFolder;
    std::unique_ptr<QZBook> m_book;
    QZPlatform *m_platform;
    float m_totalSteps = 0;
    float m_doneSteps = 0;
};

} // namespace QZEPUB
