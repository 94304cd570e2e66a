// Readable gtest output for Qt strings and byte arrays and for the book's
// records that tests compare whole. Every test file is compiled with this
// header included first (tests/CMakeLists.txt): gtest's printers are inline
// templates, and a test program whose files saw different printers keeps
// whichever one the linker met first, raw bytes included.
#pragma once

#include "book/ContentsXml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join("|").toStdString() << ']'; }

// {"Title" -> page [children]}
inline void PrintTo(const ContentsEntry &e, std::ostream *os)
{
    *os << "{\"" << e.Title.toStdString() << "\" -> " << e.Page.toStdString();
    if (!e.Children.empty()) {
        *os << " [";
        for (size_t i = 0; i < e.Children.size(); ++i) {
            *os << (i ? ", " : "");
            PrintTo(e.Children[i], os);
        }
        *os << ']';
    }
    *os << '}';
}
