// The source PDF of a text-based e-book, read through the PDF library: the one
// place that library's interface is used (it has no stable ABI). Every page's
// text is analysed by the library's own layout (flows, blocks, lines in
// reading order) and copied at once into our compact page model; the page's
// JPEG pictures are saved unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QZEPUB {

class TextPageLayout;

enum class PdfOpenStatus {
    Opened,
    CannotOpen,  // missing, damaged, or the password does not open it
    CopyRefused, // copying text is not permitted (the owner password lifts that)
};

class PdfTextSource
{
public:
    PdfTextSource();
    ~PdfTextSource();
    PdfTextSource(const PdfTextSource &) = delete;
    PdfTextSource &operator=(const PdfTextSource &) = delete;

    // ownerPassword may be null.
    PdfOpenStatus open(const std::string &file, const char *ownerPassword);
    int pageCount() const;

    // Displays every page (72 dpi, crop box; runs of pages on several threads,
    // each with a document of its own) and keeps them in order: its text becomes the
    // next entry of layout (an empty one for a page without text), its JPEG
    // pictures become imageFolder/page_<p>_<n>.jpg, named in imageFiles and
    // in layout in drawing order (also when the file cannot be written).
    // False when the document was not opened or cannot be read again.
    bool readPages(TextPageLayout &layout, const std::string &imageFolder, std::vector<std::string> &imageFiles);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace QZEPUB
