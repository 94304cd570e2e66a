/*
 * Builds and parses the clipboard text of copied objects: a tag line with the percent-encoded book
 * folder, then kind-prefixed decimal ids, each followed by a comma. Parsing accepts only text that
 * starts with the exact tag of the given folder. It then scans for the known prefixes and reads
 * each id up to the next comma.
 */
#include "book/ObjectClipboard.h"

#include <QByteArray>

#include <limits>

namespace {

// The folder percent-encoded, so that no path can hold a line break or an item.
QString BookTag(const QString &bookFolder)
{
    return QStringLiteral("QuilloraObjects=") + QString::fromLatin1(bookFolder.toUtf8().toPercentEncoding()) +
           QStringLiteral("\r\n");
}

bool ParseId(QStringView digits, int *id)
{
    if (digits.isEmpty())
        return false;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit, so a long run of digits stops before the 64-bit value could
        // overflow; e.g. "2147483648" is refused.
        if (value > std::numeric_limits<int32_t>::max())
            return false;
    }
    *id = int(value);
    return true;
}

} // namespace

QString ClipboardPrefix(ObjectKind kind)
{
    return QString::fromLatin1(KindDescription(kind).ClipboardPrefix);
}

QString ObjectClipboardText(const QString &bookFolder, const std::vector<ClipboardItem> &items)
{
    QString text = BookTag(bookFolder);
    for (const ClipboardItem &item : items)
        text += ClipboardPrefix(item.Kind) + QString::number(item.Id) + QLatin1Char(',');
    return text;
}

std::vector<ClipboardItem> ParseObjectClipboard(const QString &text, const QString &bookFolder)
{
    std::vector<ClipboardItem> items;
    const QString tag = BookTag(bookFolder);
    if (!text.startsWith(tag))
        return items;
    const QStringView body = QStringView(text).mid(tag.size());
    // The scan goes one character at a time, and text matching no prefix is skipped.
    for (qsizetype p = 0; p < body.size(); ++p) {
        for (const ObjectKind kind : AllObjectKinds) {
            const QLatin1StringView name(KindDescription(kind).ClipboardPrefix);
            if (!body.mid(p).startsWith(name))
                continue;
            const qsizetype start = p + name.size();
            qsizetype comma = body.indexOf(QLatin1Char(','), p);
            // An item without a comma reads to the end of the text.
            if (comma < 0)
                comma = body.size();
            int id = 0;
            if (comma >= start && ParseId(body.mid(start, comma - start), &id))
                items.push_back({kind, id});
            // After a match the scan goes on at the next character, so the id's digits are also
            // tried as prefixes; none of them match.
            break;
        }
    }
    return items;
}
