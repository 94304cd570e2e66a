/*
 * Starts the fixed-layout EPUB export by recording the folders, the type and the first play order,
 * then hands over to exportFixedLayout.
 */
#include "QZEpubExport.h"

#include "qzlog.h"
#include "tomeforge.h"

namespace QZEPUB {

bool QZEpubExport::exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile)
{
    // A null path returns before reset, so an earlier call's book and work folder stay as they
    // were.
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

// exportTextBase lives with the text-based export's steps (TextBaseExport.cpp).

} // namespace QZEPUB
