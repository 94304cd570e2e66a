#include "QZMOBIExport.h"

#include "qzlog.h"

namespace QZEPUB {

QZMOBIExport::QZMOBIExport()
{
    m_loader.setUseFileCache(true);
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
    if (!loadBook())
        return false;
    startSteps(static_cast<float>(m_book->pages.size()) + 10);
    // The package steps and the converter run come with the MOBI writer.
    return fail("fixed-layout MOBI export is not built yet");
}

} // namespace QZEPUB
