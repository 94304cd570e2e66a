#include "QZEpubExport.h"

#include "qzlog.h"
#include "tomeforge.h"

namespace QZEPUB {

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
    m_dataResources.clear();
    logMessage("begin export: %s, epub path: %s, output: %s", bookFolder, templateRoot, outputFile);
    return exportFixedLayout();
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

    startSteps(7);
    progressStep("checking template");
    if (!loadBook())
        return false;
    // Reading the PDF and writing the reflowable book come with the text-based exporter.
    return fail("text-based export is not built yet");
}

} // namespace QZEPUB
