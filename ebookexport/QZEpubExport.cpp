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
    logMessage("begin export: %s, epub path: %s, output: %s", bookFolder, templateRoot, outputFile);

    startSteps(12);
    progressStep("checking template");
    if (!loadBook())
        return false;
    // The steps that write the package come with the fixed-layout EPUB writer.
    return fail("fixed-layout EPUB export is not built yet");
}

// exportTextBase lives with the text-based export's steps (TextBaseExport.cpp).

} // namespace QZEPUB
