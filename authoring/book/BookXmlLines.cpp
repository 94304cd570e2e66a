/*
 * Line-based helpers for the book's XML files: they filter and escape text, build content and
 * search-page lines, and read one page's text back out of a search file. LineDocument must be used
 * as Start, then any number of Add calls, then Save. For a new file, the lines stream through a
 * QSaveFile that replaces the target only on commit. For an existing file, the lines are held in
 * memory, inserted before the closing root line and written back whole, with a BOM and CRLF
 * endings.
 */
#include "book/BookXmlLines.h"

#include "common/Formats.h"

#include <QFileInfo>
#include <QSaveFile>

namespace bookxml {

namespace {

const QString kCdataOpen = QStringLiteral("<![CDATA[");
const QString kCdataClose = QStringLiteral("]]>");
// "]]>" inside a text: the first section ends after "]]", the next begins with ">".
const QString kSplitCdataClose = QStringLiteral("]]]]><![CDATA[>");

// CRLF and lone CR are turned into LF first; only then does every LF become CRLF. Doing it the
// other way round would double the line breaks. For example, "a\rb\r\nc" becomes "a\r\nb\r\nc".
QString normaliseLineBreaks(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace('\r', '\n');
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}

// Where added lines go in an existing document: before its closing root line,
// which is normally the last line. A closing tag that shares its line with
// other markup (a document saved on one line) gets a line of its own, and an
// empty root written as "<root/>" is opened up, so that new lines always land
// inside the root.
int insertionPoint(QStringList &lines, const QString &rootName)
{
    const QString closing = QStringLiteral("</%1>").arg(rootName);
    for (int i = lines.size() - 1; i >= 0; --i) {
        const int at = lines[i].lastIndexOf(closing);
        if (at < 0)
            continue;
        // Only whitespace comes before the closing tag, so the added lines go just above that
        // line.
        if (lines[i].left(at).trimmed().isEmpty())
            return i;
        // For example, "<r><a/></r>" becomes "<r><a/>" plus a new line "</r>", and the index of
        // that new line is returned.
        lines.insert(i + 1, lines[i].mid(at));
        lines[i] = lines[i].left(at);
        return i + 1;
    }
    for (const QString &empty : {QStringLiteral("<%1/>").arg(rootName), QStringLiteral("<%1 />").arg(rootName)}) {
        for (int i = lines.size() - 1; i >= 0; --i) {
            const int at = lines[i].lastIndexOf(empty);
            if (at < 0)
                continue;
            // "x<r/>y" becomes "x<r>" and "</r>y". Returning the second line puts the added lines
            // between the two.
            const QString before = lines[i].left(at) + QStringLiteral("<%1>").arg(rootName);
            const QString after = closing + lines[i].mid(at + empty.size());
            lines[i] = before;
            lines.insert(i + 1, after);
            return i + 1;
        }
    }
    // When no root is found, lines go before the last line, or at 0 in an empty list.
    return qMax(0, lines.size() - 1);
}

// The XML 1.0 character ranges: control characters other than tab, LF and CR are outside, and so
// are surrogates and U+FFFE and U+FFFF.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

// The first pass returns the input unchanged when every character is allowed. Otherwise the text
// is rebuilt without the characters that are not allowed; for example, "a\x01b" becomes "ab".
QString XmlText(const QString &text)
{
    const QList<uint> codes = text.toUcs4();
    bool clean = true;
    for (const uint c : codes)
        clean = clean && isXmlChar(c);
    if (clean)
        return text;
    QString out;
    for (const uint c : codes)
        if (isXmlChar(c))
            out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
    return out;
}

QString DeclarationLine()
{
    return QStringLiteral("<?xml version = \"1.0\" encoding = \"UTF-8\"?>");
}

// '&' is replaced first, so the entities added after it are not escaped again: "<" becomes "&lt;",
// not "&amp;lt;".
QString EscapeText(const QString &text)
{
    QString s = XmlText(text);
    s.replace('&', QStringLiteral("&amp;"));
    s.replace('<', QStringLiteral("&lt;"));
    s.replace('>', QStringLiteral("&gt;"));
    s.replace('"', QStringLiteral("&quot;"));
    s.replace('\'', QStringLiteral("&apos;"));
    return s;
}

// "&amp;" is replaced last, so "&amp;lt;" comes back as "&lt;" rather than "<".
QString UnescapeText(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// Both arguments must already be escaped, because they are inserted as they are.
QString ContentOpenLine(const QString &escapedTitle, const QString &escapedPage)
{
    return QStringLiteral("  <content title=\"%1\" page=\"%2\">").arg(escapedTitle, escapedPage);
}

QString ContentLeafLine(const QString &escapedTitle, const QString &escapedPage)
{
    return QStringLiteral("  <content title=\"%1\" page=\"%2\"/>").arg(escapedTitle, escapedPage);
}

QString ContentCloseLine()
{
    return QStringLiteral("  </content>");
}

QString SearchPageOpenLine(int pageNumber)
{
    return QStringLiteral("  <page pageNumber = \"%1\">").arg(pageNumber);
}

// Inside the CDATA, line breaks are CRLF and any "]]>" is split across two sections, so the
// section cannot end early.
QString SearchTextLine(const QString &pageText)
{
    QString text = normaliseLineBreaks(XmlText(pageText));
    text.replace(kCdataClose, kSplitCdataClose);
    return QStringLiteral("     <text>") + kCdataOpen + text + kCdataClose + QStringLiteral("</text>");
}

QString SearchPageCloseLine()
{
    return QStringLiteral("  </page>");
}

QStringList SearchPageLines(int pageNumber, const QString &pageText)
{
    return {SearchPageOpenLine(pageNumber), SearchTextLine(pageText), SearchPageCloseLine()};
}

// The trimmed opening line is searched for, since the stored line is indented. The closing quote
// keeps page 1 from matching page 11. The text must start before that page's "</page>". The CDATA
// splits are joined again, but the CRLF line breaks stay. On any miss, *found stays false and the
// result is empty.
QString SearchPageText(const QString &fileText, int pageNumber, bool *found)
{
    if (found)
        *found = false;
    const int open = fileText.indexOf(SearchPageOpenLine(pageNumber).trimmed());
    if (open < 0)
        return {};
    const int pageEnd = fileText.indexOf(QStringLiteral("</page>"), open);
    const QString startMarker = QStringLiteral("<text>") + kCdataOpen;
    const int textStart = fileText.indexOf(startMarker, open);
    if (textStart < 0 || (pageEnd >= 0 && textStart > pageEnd))
        return {};
    const int from = textStart + startMarker.size();
    const int textEnd = fileText.indexOf(kCdataClose + QStringLiteral("</text>"), from);
    if (textEnd < 0)
        return {};
    if (found)
        *found = true;
    QString text = fileText.mid(from, textEnd - from);
    text.replace(kSplitCdataClose, kCdataClose);
    return text;
}

// CR, LF and CRLF each end a line, and a final line break adds no empty line: "a\r\nb\n" gives
// ["a","b"], "a\n\nb" gives ["a","","b"], and empty text gives an empty list.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == '\r' || c == '\n') {
            lines << text.mid(start, i - start);
            if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

LineDocument::LineDocument() = default;
LineDocument::~LineDocument() = default;  // an unsaved new file is dropped

// Every member is reset first, so one LineDocument can be started again for another file.
bool LineDocument::Start(const QString &fileName, const QString &rootName)
{
    m_fileName = fileName;
    m_rootName = rootName;
    m_lines.clear();
    m_new = true;
    m_out.reset();
    m_writeFailed = false;

    if (QFileInfo(fileName).isFile()) {
        bool ok = false;
        const QByteArray bytes = ReadBytesFile(fileName, &ok);
        if (!ok)
            return false;
        QString text = QString::fromUtf8(bytes);
        // Anything before the first '<' is dropped. A file that has no '<' at all is treated as
        // new and written over.
        const int firstMarkup = text.indexOf('<');
        if (firstMarkup >= 0) {
            m_lines = SplitLines(text.mid(firstMarkup));
            m_new = false;
            m_insertAt = insertionPoint(m_lines, rootName);
            return true;
        }
    }

    // QSaveFile writes to a temporary file and replaces the target only on commit. A file that is
    // not committed is discarded.
    m_out = std::make_unique<QSaveFile>(fileName);
    if (!m_out->open(QIODevice::WriteOnly)) {
        m_out.reset();
        return false;
    }
    // A short BOM write marks the document as failed. After that, Write writes nothing, and Save
    // reports the failure.
    m_writeFailed = m_out->write(Utf8Bom()) != Utf8Bom().size();
    Write(DeclarationLine());
    Write(QStringLiteral("<%1>").arg(rootName));
    return true;
}

// This needs m_out to be open; it is called only while writing a new file.
void LineDocument::Write(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + CrLf();
    if (!m_writeFailed && m_out->write(bytes) != bytes.size())
        m_writeFailed = true;
}

void LineDocument::Add(const QString &line)
{
    if (m_new) {
        if (m_out)
            Write(line);
        return;
    }
    // The insertion index moves forward after each line, so added lines keep their order: with an
    // insertion point of 5, adding "a" and then "b" puts them at 5 and 6, and the closing root
    // moves down to 7.
    m_lines.insert(m_insertAt++, line);
}

void LineDocument::Add(const QStringList &lines)
{
    for (const QString &line : lines)
        Add(line);
}

bool LineDocument::Save(QString *errorText)
{
    if (!m_new)
        return WriteBytesFile(m_fileName, Utf8Bom() + JoinCrLf(m_lines), errorText);
    if (!m_out)
        return false;
    Write(QStringLiteral("</%1>").arg(m_rootName));
    const bool ok = !m_writeFailed && m_out->commit();
    if (!ok && errorText)
        *errorText = m_out->errorString();
    // Dropping the save file means a second Save on a new document returns false.
    m_out.reset();
    return ok;
}

} // namespace bookxml
