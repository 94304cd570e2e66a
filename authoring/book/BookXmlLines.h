// Line formats of the book's line-written documents contents.xml and
// search.xml, shared by the PDF import that writes them and the editors and
// publisher that read them. Both files are UTF-8 with a byte order mark, CR LF
// after every line, the declaration below, and fixed indents:
//
//   <?xml version = "1.0" encoding = "UTF-8"?>      <?xml version = "1.0" encoding = "UTF-8"?>
//   <contents>                                      <eBook>
//     <content title="A" page="1">                    <page pageNumber = "1">
//     <content title="A.1" page="2"/>                      <text><![CDATA[page text]]></text>
//     </content>                                      </page>
//   </contents>                                     </eBook>
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

namespace bookxml {

// The declaration line of contents.xml, bookmarks.xml and search.xml.
QString DeclarationLine();

// The text without the characters that XML cannot hold (control characters
// other than tab, CR and LF, lone surrogates, U+FFFE and U+FFFF): text taken
// from a PDF may carry them, and one of them makes the whole file unreadable.
QString XmlText(const QString &text);

// Title and page texts of a content line: "&" first, then "<", ">", '"', "'"
// (characters XML cannot hold are dropped first).
QString EscapeText(const QString &text);
// The reverse of EscapeText, for readers of content lines.
QString UnescapeText(const QString &text);

// contents.xml: the opening line of a bookmark with children, the line of a
// bookmark without children, and the closing line of a bookmark with children.
// Title and page are taken as given (escape them first).
QString ContentOpenLine(const QString &escapedTitle, const QString &escapedPage);
QString ContentLeafLine(const QString &escapedTitle, const QString &escapedPage);
QString ContentCloseLine();

// search.xml: the three lines of one page. Line breaks of the text become
// CR LF; a "]]>" inside the text is split over two CDATA sections so that
// the section cannot end early; characters XML cannot hold are dropped.
QString SearchPageOpenLine(int pageNumber);
QString SearchTextLine(const QString &pageText);
QString SearchPageCloseLine();
QStringList SearchPageLines(int pageNumber, const QString &pageText);

// Reader side of search.xml: the text of the page with the given number in
// the whole file text (found by its opening line), with split CDATA sections
// joined again; empty when the page is not there.
QString SearchPageText(const QString &fileText, int pageNumber, bool *found = nullptr);

// A line-written document that is either new or appended to. A new document
// starts with the declaration and the root's opening line and gets the
// closing root line when saved; in an existing one every added line goes just
// before its closing root line (normally its last line), so old entries stay
// first and the file keeps one root. A closing tag that shares its line, or
// an empty "<root/>", is first given a line of its own.
//
// A new document goes to its file line by line as lines are added, so that a
// long book's page texts are not all held in memory; the file is replaced
// only by Save, and a document dropped unsaved leaves it as it was.
class LineDocument
{
public:
    LineDocument();
    ~LineDocument();
    LineDocument(const LineDocument &) = delete;
    LineDocument &operator=(const LineDocument &) = delete;

    // rootName: "contents" or "eBook". Loads fileName when it exists and holds
    // a "<"; a file without any markup is started anew. False (and nothing
    // loaded) when an existing file cannot be read or a new one cannot be
    // started in its folder.
    bool Start(const QString &fileName, const QString &rootName);

    bool IsNew() const { return m_new; }
    void Add(const QString &line);
    void Add(const QStringList &lines);

    // Replaces the file given to Start as a whole: byte order mark, then
    // every line followed by CR LF.
    bool Save(QString *errorText = nullptr);

private:
    void Write(const QString &line);

    QString m_fileName;
    QString m_rootName;
    QStringList m_lines;  // an existing document's lines
    int m_insertAt = 0;   // where the next line goes in an existing file
    bool m_new = true;
    std::unique_ptr<QSaveFile> m_out;  // a new document's file while it is written
    bool m_writeFailed = false;
};

// Splits text into lines the way a line list does: CR LF, CR and LF each end a
// line, and a final line break does not start an empty last line.
QStringList SplitLines(const QString &text);

} // namespace bookxml
