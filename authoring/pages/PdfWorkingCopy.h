// The source PDF through qpdf (open with a password, title, page boxes) and
// the unprotected working copy that the page renderers read.
#pragma once

#include "pages/PdfError.h"
#include "pages/PdfPassword.h"
#include "pages/PdfSpread.h"

#include <QString>

#include <memory>
#include <vector>

class QPDF;

// A working-copy file "quillora/temp<N>.pdf" (N = 0..8) in this run's own
// temporary folder (RunFolder), removed when the last owner lets it go, on every way out.
class TWorkingCopyFile
{
public:
    // Draws N at random; a name that a live working copy of this program holds,
    // or that is taken by a file that cannot be removed, is passed over.
    // Null with the reason in error when every name is taken.
    static std::shared_ptr<TWorkingCopyFile> Create(QString *error = nullptr);
    ~TWorkingCopyFile();

    TWorkingCopyFile(const TWorkingCopyFile &) = delete;
    TWorkingCopyFile &operator=(const TWorkingCopyFile &) = delete;

    const QString &Path() const { return m_path; }

private:
    explicit TWorkingCopyFile(const QString &path) : m_path(path) {}
    QString m_path;
};

// One attempt to open fileName with password (empty: none). On Opened, doc
// holds the document; otherwise result says why.
TOpenAttempt TryOpenQpdf(const QString &fileName, const QString &password, std::unique_ptr<QPDF> &doc,
                         TPdfResult &result);

// The document information title as UTF-8 text; empty when it has none.
QString ReadPdfTitle(QPDF &doc);

// Media box and rotation of every page, in page order.
std::vector<TPageBox> ReadPageBoxes(QPDF &doc);

// Writes every page of doc, in order and without protection, to fileName: a
// plain copy of the source when it is neither protected nor repaired, else
// rewritten by qpdf. A failed write removes what it wrote.
TPdfResult WriteUnprotectedCopy(QPDF &doc, const QString &fileName);
