// The book's table of contents, data/contents.xml, as a tree of entries.
// Written line by line through the shared content line writers (every line
// indented by two blanks whatever its depth), read with tinyxml2: the
// document element may have any name, each child element is an entry and
// the child elements of an entry are its children, to any depth.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct ContentsEntry
{
    QString Title;
    QString Page;   // a page number or a URL, as written
    std::vector<ContentsEntry> Children;

    friend bool operator==(const ContentsEntry &, const ContentsEntry &) = default;
};

// A missing file gives an empty list and true; false with the reason when the
// file cannot be read or is not well-formed (entries empty then). A missing
// attribute gives an empty text.
[[nodiscard]] bool ReadContentsTree(const QString &fileName, std::vector<ContentsEntry> &entries,
                                    QString *errorText = nullptr);

// The whole file: byte order mark, declaration, "<contents>", the entries
// depth first, "</contents>", every line ended by CR LF.
QByteArray ContentsXmlBytes(const std::vector<ContentsEntry> &entries);

// Copies a document that could not be read to "<name>.broken" beside it, so
// that the user keeps it when an editor starts from an empty list. The path
// of the copy; empty when the copy failed.
QString KeepBrokenDocument(const QString &fileName);
