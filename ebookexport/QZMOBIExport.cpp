#include "QZMOBIExport.h"

#include "QZPlatform.h"
#include "qzlog.h"

namespace QZEPUB {

QZMOBIExport::QZMOBIExport()
    : m_platform(currentPlatform())
{
    m_loader.setUseFileCache(true);
}

QZMOBIExport::~QZMOBIExport()
{
    reset();
}

void QZMOBIExport::reset()
{
    if (m_removeWorkFolder != 0 && !m_workFolder.empty())
        m_platform->removePath(m_workFolder);
    m_book.reset();
}

void QZMOBIExport::progressStep(const char *text)
{
    if (!m_progressCallback)
        return;
    m_doneSteps += 1;
    m_progressCallback(text, m_doneSteps / m_totalSteps);
}

bool QZMOBIExport::loadBook()
{
    if (!m_loader.load(m_bookFolder.c_str())) {
        m_errorText = m_loader.errorText();
        appendLogLine(m_errorText);
        return false;
    }
    m_book = m_loader.takeBook();
    return true;
}

bool QZMOBIExport::exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile)
{
    if (!bookFolder || !templateRoot || !outputFile)
        return false;
    reset();
    m_type = type;
    m_bookFolder = bookFolder;
    m_templateFolder = templateRoot;
    m_outputFile = outputFile;
    m_kindlegenFolder = templateRoot;
    logMessage("begin export: %s, mobi path: %s, output: %s", bookFolder, templateRoot, outputFile);
    if (!loadBook()) {
        logMessage("load book error %s", m_errorText.c_str());
        return false;
    }
    m_totalSteps += static_cast<float>(m_book->pages.size()) + 10;
    // The package steps and the converter run come with the MOBI writer.
    m_errorText = "fixed-layout MOBI export is not built yet";
    appendLogLine(m_errorText);
    return false;
}

} // namespace QZEPUB
