/*
 * Decides which clicked addresses go to the desktop, and cleans an address text the way a browser
 * does before its scheme is checked.
 */
#include "common/OutsideAddress.h"

#include <QRegularExpression>

bool IsOutsideAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lower-cased, so "HTTPS:" counts; mail addresses need no host.
    return url.isValid() && (((scheme == "http" || scheme == "https") && !url.host().isEmpty()) || IsMailAddress(url));
}

QString BrowserReadAddress(const QString &address)
{
    QString text = address;
    text.remove(QRegularExpression(QStringLiteral("[\\t\\n\\r]")));
    // Everything up to U+0020 counts, so NUL and other control characters are trimmed as well as
    // spaces.
    const auto isControlOrSpace = [](QChar c) { return c.unicode() <= 0x20; };
    qsizetype begin = 0, end = text.size();
    while (begin < end && isControlOrSpace(text.at(begin)))
        ++begin;
    while (end > begin && isControlOrSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool IsMailAddress(const QUrl &url) { return url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0; }
