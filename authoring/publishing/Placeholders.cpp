/*
 * Replaces the placeholders of a template in one left-to-right scan and never searches an inserted
 * value again.
 */
#include "publishing/Placeholders.h"

QString ReplacePlaceholders(const QString &text, const TPlaceholderValues &values)
{
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype nearest = -1;
        const QPair<QString, QString> *match = nullptr;
        for (const auto &value : values) {
            // An empty name is skipped: it would match at every position without moving the scan
            // on.
            if (value.first.isEmpty())
                continue;
            const qsizetype found = text.indexOf(value.first, at);
            // The strict "<" keeps the name listed first when two names match at the same place.
            // Example: with names "AB" then "A", the text "AB" takes the value of "AB". Every name
            // is searched again from the current position for each replacement.
            if (found >= 0 && (nearest < 0 || found < nearest)) {
                nearest = found;
                match = &value;
            }
        }
        if (!match) {
            out += QStringView(text).mid(at);
            break;
        }
        out += QStringView(text).mid(at, nearest - at);
        out += match->second;
        at = nearest + match->first.size();
    }
    return out;
}
