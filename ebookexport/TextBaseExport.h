// The steps of the text-based e-book export (QZEpubExport::exportTextBase):
// the flowable template copied into a work folder, the PDF's text written as
// XHTML page files, the navigation, package document and title page filled
// in, then the EPUB packed and/or the MOBI converted. Every failing step sets
// the error text. The work folder is removed when the object goes, and an
// output file is replaced only by a complete new one.
#pragma once

#include "TextPageLayout.h"

#include <string>
#include <vector>

class QZPlatform;

namespace QZEPUB {

struct QZBook;
struct QZContent;
class PdfTextSource;

class TextBaseExport
{
public:
    TextBaseExport(QZPlatform &platform, const QZBook &book, std::string &errorText);
    ~TextBaseExport();
    TextBaseExport(const TextBaseExport &) = delete;
    TextBaseExport &operator=(const TextBaseExport &) = delete;

    bool prepareFlowableTemplate(const std::string &templateFolder);
    // Gives every table-of-contents entry its anchor on its page.
    void registerContentAnchors();
    bool exportTextBasePages(PdfTextSource &pdf, const std::string &bookFolder);
    bool exportFlowableToc();
    bool exportFlowableContentIndex();
    bool exportTitlePage();
    bool saveTextBasePackage(const std::string &epubOutput);
    bool saveTextBaseMobi(const std::string &mobiTemplateRoot, const std::string &mobiOutput);

    const std::string &workFolder() const { return m_workFolder; }

private:
    void registerContentAnchors(const QZContent &entry, int &index);
    std::string makeNavPoint(const QZContent &entry);
    bool fail(const std::string &text);
    bool replaceOutput(const std::string &source, const std::string &target, std::string &error);

    QZPlatform &m_platform;
    const QZBook &m_book;
    std::string &m_errorText;
    std::string m_workFolder;
    TextPageLayout m_layout;
    std::vector<std::string> m_imageFiles;
    int m_playOrderCounter = 1;
};

} // namespace QZEPUB
