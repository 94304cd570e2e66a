// A PDF opened with poppler's Qt interface and read from a memory mapping of
// its file. Read through the file itself, the library asks the system for a
// few hundred bytes at a time, tens of thousands of calls for a book's text.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}

class TMappedPopplerDocument
{
public:
    // Null when the file cannot be opened, mapped or read as an unprotected
    // PDF. The mapping stays readable while the document lives, also when the
    // file is removed from its folder meanwhile.
    static std::shared_ptr<TMappedPopplerDocument> Open(const QString &pdfFile);
    ~TMappedPopplerDocument();

    Poppler::Document &Document() const { return *m_doc; }

    // Reads the document afresh from the mapping: what it kept of the pages
    // read so far is let go. Pages taken from it before must be gone. False
    // (and the old document kept) when it cannot be read again.
    bool Reopen();

private:
    TMappedPopplerDocument() = default;

    QFile m_file;      // declared first: it goes last
    QBuffer m_buffer;  // reads the mapping without copying it
    std::unique_ptr<Poppler::Document> m_doc;
};
