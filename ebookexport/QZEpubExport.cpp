#include "QZEpubExport.h"

#include "QZPlatform.h"
#include "qzlog.h"
#include "tomeforge.h"

#include <algorithm>

namespace QZEPUB {

QZEpubExport::QZEpubExport()
    : m_platform(currentPlatform())
{
}

QZEpubExport::~QZEpubExport()
{
    reset();
}

void QZEpubExport::reset()
{
    if (m_removeWorkFolder != 0 && !m_workFolder.empty())
        m_platform->removePath(m_workFolder);
    m_book.reset();
}

void QZEpubExport::progressStep(const char *text)
{
    if (!m_progressCallback)
        return;
    m_doneSteps += 1;
    m_progressCallback(text, std::min(m_doneSteps / m_totalSteps, 1.0f));
}

bool QZEpubExport::loadBook()
{
    logMessage("load book from: %s", m_bookFolder.c_str());
    if (!m_loader.load(m_bookFolder.c_str())) {
        m_errorText = m_loader.errorText();
        appendLogLine(m_errorText);
        return false;
    }
    m_book = m_loader.takeBook();
    return true;
}

bool QZEpubExport::exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile)
{
    if (!bookFolder || !templateRoot || !outputFile)
        return false;
    reset();
    m_bookFolder = bookFolder;
    m_templateFolder = std::string(templateRoot) + "/FixedlayoutTemplate";
    m_outputFile = outputFile;
    m_type = type;
    m_playOrderCounter = 1;
    logMessage("begin export: %s, epub path: %s, output: %s", bookFolder, templateRoot, outputFile);

    m_totalSteps = 12;
    m_doneSteps = 0;
    progressStep("checking template");
    if (!loadBook()) {
        logMessage("load book error %s", m_errorText.c_str());
        return false;
    }
    // The steps that write the package come with the fixed-layout EPUB writer.
    m_errorText = "fixed-layout EPUB export is not built yet";
    appendLogLine(m_errorText);
    return false;
}

bool QZEpubExport::exportTextBase(const char *pdfFile, const char *ownerPassword, const char *bookFolder,
                                  const char *epubTemplateRoot, const char *mobiTemplateRoot,
                                  const char *epubOutput, const char *mobiOutput, int type)
{
    if (!pdfFile || !bookFolder)
        return false;
    reset();
    m_bookFolder = bookFolder;
    m_templateFolder = std::string(orNull(epubTemplateRoot)) + "/FlowableTemplate";
    m_outputFile = epubOutput ? epubOutput : "";
    m_type = type;
    m_playOrderCounter = 1;
    logMessage("begin export text base epub: %s, template: %s, type: %d", pdfFile, bookFolder, type);

    m_totalSteps = 7;
    m_doneSteps = 0;
    progressStep("checking template");
    if (!loadBook()) {
        logMessage("load book error %s", m_errorText.c_str());
        return false;
    }
    // Reading the PDF and writing the reflowable book come with the text-based exporter.
    m_errorText = "text-based export is not built yet";
    appendLogLine(m_errorText);
    return false;
}

} // namespace QZEPUB
