// The EPUB exporter: fixed-layout EPUB from a published book folder, and the
// text-based EPUB/MOBI export from its source PDF. One exporter serves one
// export call.
#pragma once

#include "QZBookLoader.h"

#include <memory>
#include <string>

class QZPlatform;

namespace QZEPUB {

// Called once per export step with the step's text and the fraction done.
using QZProgressCallback = int (*)(const char *stepText, float fraction);

class QZEpubExport
{
public:
    QZEpubExport();
    ~QZEpubExport();
    QZEpubExport(const QZEpubExport &) = delete;
    QZEpubExport &operator=(const QZEpubExport &) = delete;

    const std::string &getError() const { return m_errorText; }
    bool exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile);
    bool exportTextBase(const char *pdfFile, const char *ownerPassword, const char *bookFolder,
                        const char *epubTemplateRoot, const char *mobiTemplateRoot, const char *epubOutput,
                        const char *mobiOutput, int type);
    void setProgressCallback(QZProgressCallback callback) { m_progressCallback = callback; }
    void setRemoveWorkFolder(int flag) { m_removeWorkFolder = flag; }

private:
    void reset();
    void progressStep(const char *text);
    bool loadBook();

    QZBookLoader m_loader;
    std::string m_errorText;
    std::string m_bookFolder;
    std::string m_templateFolder;
    std::string m_outputFile;
    std::string m_workFolder;
    std::unique_ptr<QZBook> m_book;
    QZPlatform *m_platform;
    QZProgressCallback m_progressCallback = nullptr;
    int m_removeWorkFolder = 1;
    float m_totalSteps = 0;
    float m_doneSteps = 0;
    int m_type = 0;
    int m_playOrderCounter = 0;
};

} // namespace QZEPUB
