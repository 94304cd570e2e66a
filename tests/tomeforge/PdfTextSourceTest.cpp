// Reading a PDF's text and pictures for the text-based e-book: small PDFs
// made here, and the right-to-left and two-column files of the corpus.
#include "BookFolder.h"
#include "TextPdfFixture.h"

#include "PdfTextSource.h"
#include "TextPageLayout.h"

#include <gtest/gtest.h>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

using namespace tomeforgetest;
using namespace QZEPUB;

namespace {

// The page's lines joined with blanks, in reading order.
std::string pageText(const TextPageEntry &page)
{
    std::string text;
    for (const TextBlockBox &block : page.blocks)
        for (const TextLineBox &line : block.lines)
            text += line.text + " ";
    return text;
}

struct ReadPdf
{
    TextPageLayout layout;
    std::vector<std::string> imageFiles;
    fs::path images;
};

void readPdf(const std::string &file, ReadPdf &read)
{
    read.images = freshFolder("images");
    PdfTextSource pdf;
    ASSERT_EQ(pdf.open(file, nullptr), PdfOpenStatus::Opened) << file;
    ASSERT_TRUE(pdf.readPages(read.layout, read.images.string(), read.imageFiles));
    ASSERT_EQ(read.layout.pages().size(), static_cast<size_t>(pdf.pageCount()));
}

// A copy of in that opens without a password but refuses copying its text
// unless the owner password is given.
void protectPdf(const std::string &in, const std::string &out, const std::string &ownerPassword)
{
    QPDF pdf;
    pdf.processFile(in.c_str());
    QPDFWriter w(pdf, out.c_str());
    w.setR6EncryptionParameters("", ownerPassword.c_str(), true, false, true, true, true, true, qpdf_r3p_full, true);
    w.write();
}

TEST(PdfTextSource, PicturesBlankPagesAndColumns)
{
    const fs::path folder = freshFolder("pdftext");
    const std::string jpeg = jpegBytes(40, 30, qRgb(200, 40, 40));
    std::vector<std::string> left, right;
    for (int i = 1; i <= 20; ++i) {
        left.push_back("Left column line " + std::to_string(i));
        right.push_back("Right column line " + std::to_string(i));
    }
    PdfPage columns;
    columns.texts = textBlock(40, 80, left);
    const std::vector<PdfText> second = textBlock(330, 80, right);
    columns.texts.insert(columns.texts.end(), second.begin(), second.end());
    PdfPage pictures {{{40, 60, "Pictures below"}}, {{40, 100, jpeg}, {40, 200, ""}, {40, 300, jpeg}}};
    ASSERT_TRUE(makeTextPdf((folder / "in.pdf").string(), {columns, PdfPage(), pictures}));

    ReadPdf read;
    readPdf((folder / "in.pdf").string(), read);
    const auto &pages = read.layout.pages();
    ASSERT_EQ(pages.size(), 3u);
    // The left column is read to its end before the right one.
    const std::string first = pageText(pages[0]);
    const size_t left20 = first.find("Left column line 20"), right1 = first.find("Right column line 1 ");
    ASSERT_NE(left20, std::string::npos) << first;
    ASSERT_NE(right1, std::string::npos) << first;
    EXPECT_LT(left20, right1);
    EXPECT_LT(first.find("Left column line 1 "), first.find("Left column line 2 "));
    // The blank page keeps its place.
    EXPECT_TRUE(pages[1].blocks.empty());
    EXPECT_NE(pageText(pages[2]).find("Pictures below"), std::string::npos);
    // JPEG pictures are saved as they are, a drawn-twice one twice; the Flate one is not.
    EXPECT_EQ(read.imageFiles, std::vector<std::string>({"page_3_0.jpg", "page_3_1.jpg"}));
    EXPECT_EQ(readFile(read.images / "page_3_0.jpg"), jpeg);
    EXPECT_EQ(readFile(read.images / "page_3_1.jpg"), jpeg);
    EXPECT_EQ(std::distance(fs::directory_iterator(read.images), fs::directory_iterator()), 2);
}

TEST(PdfTextSource, LongDocumentsKeepTheirPageOrder)
{
    // Long enough to be shared out to several threads where there are cores.
    const fs::path folder = freshFolder("longpdf");
    const std::string jpeg = jpegBytes(8, 8, qRgb(0, 0, 0));
    std::vector<PdfPage> pages;
    for (int p = 1; p <= 70; ++p)
        pages.push_back({{{40, 60, "Text of page " + std::to_string(p)}}, {{40, 100, p % 10 == 0 ? jpeg : ""}}});
    ASSERT_TRUE(makeTextPdf((folder / "in.pdf").string(), pages));
    ReadPdf read;
    readPdf((folder / "in.pdf").string(), read);
    for (int p = 1; p <= 70; ++p)
        EXPECT_EQ(pageText(read.layout.pages().at(p - 1)), "Text of page " + std::to_string(p) + " ");
    std::vector<std::string> expected;
    for (int p = 10; p <= 70; p += 10)
        expected.push_back("page_" + std::to_string(p) + "_0.jpg");
    EXPECT_EQ(read.imageFiles, expected);
}

TEST(PdfTextSource, CopyProtectionYieldsOnlyToTheOwnerPassword)
{
    const fs::path folder = freshFolder("protected");
    ASSERT_TRUE(makeTextPdf((folder / "in.pdf").string(), {{{{40, 60, "Secret text"}}, {}}}));
    protectPdf((folder / "in.pdf").string(), (folder / "protected.pdf").string(), "owner-pw");
    const std::string file = (folder / "protected.pdf").string();
    PdfTextSource pdf;
    EXPECT_EQ(pdf.open(file, nullptr), PdfOpenStatus::CopyRefused);
    EXPECT_EQ(pdf.open(file, "wrong"), PdfOpenStatus::CopyRefused);
    EXPECT_EQ(pdf.open(file, "owner-pw"), PdfOpenStatus::Opened);
    EXPECT_EQ(pdf.open((folder / "missing.pdf").string(), nullptr), PdfOpenStatus::CannotOpen);
    writeFile(folder / "broken.pdf", "%PDF-1.4 nothing else");
    EXPECT_EQ(pdf.open((folder / "broken.pdf").string(), nullptr), PdfOpenStatus::CannotOpen);
}

TEST(PdfTextSource, RightToLeftWordsComeOutInReadingOrder)
{
    ReadPdf read;
    readPdf(QUILLORA_CORPUS_DIR "/015-arabic/habibi-rotated.pdf", read);
    // The word habibi in Arabic letters: ha, fatha, ba, ya, ba, ya.
    const std::string habibi = "\xD8\xAD\xD9\x8E\xD8\xA8\xD9\x8A\xD8\xA8\xD9\x8A";
    const std::string reversed = "\xD9\x8A\xD8\xA8\xD9\x8A\xD8\xA8\xD9\x8E\xD8\xAD";
    for (const TextPageEntry &page : read.layout.pages()) {
        const std::string text = pageText(page);
        EXPECT_NE(text.find(habibi), std::string::npos) << text;
        EXPECT_EQ(text.find(reversed), std::string::npos) << text;
    }
    // A right-to-left page read from its right: the Latin word, drawn to
    // the right of the Arabic one, comes first.
    const std::string mixed = pageText(read.layout.pages().at(1));
    EXPECT_LT(mixed.find("habibi"), mixed.rfind(habibi)) << mixed;
}

TEST(PdfTextSource, EachPageIsReadInItsOwnDirection)
{
    const fs::path folder = freshFolder("directions");
    // A left-to-right page, then a Hebrew one (the last page analysed).
    ASSERT_TRUE(makeTextPdf((folder / "in.pdf").string(),
                            {{{{40, 60, "Plain text"}}, {}}, {{{40, 60, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"}}, {}}}));
    ReadPdf read;
    readPdf((folder / "in.pdf").string(), read);
    EXPECT_EQ(read.layout.pages().at(0).blocks.at(0).lines.at(0).text, "Plain text");
    EXPECT_EQ(read.layout.pages().at(1).blocks.at(0).lines.at(0).text.rfind("\xE2\x80\xAB", 0), 0u); // opens right to left
}

TEST(PdfTextSource, TwoColumnsKeepTheirReadingOrder)
{
    ReadPdf read;
    readPdf(QUILLORA_CORPUS_DIR "/026-latex-multicolumn/multicolumn.pdf", read);
    std::string text;
    for (const TextPageEntry &page : read.layout.pages())
        text += pageText(page);
    // Sentences that run over a line end inside one column read on.
    for (const char *run : {"Phasellus adipiscing semper elit. Proin fermentum massa ac quam.",
                            "Nam ipsum ligula, eleifend at, accumsan nec, suscipit a, ipsum.",
                            "Morbi ac orci et nisl hendrerit mollis. Suspendisse ut massa. Cras nec ante."})
        EXPECT_NE(text.find(run), std::string::npos) << run;
    EXPECT_LT(text.find("Two-Column Document"), text.find("Lorem ipsum dolor sit amet"));
}

} // namespace
