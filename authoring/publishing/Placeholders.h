// Template filling in one pass: each placeholder of the template is replaced
// by its value, and a value is never searched again, so a title that happens
// to hold a placeholder's name stays as the user wrote it.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

using TPlaceholderValues = QList<QPair<QString, QString>>;

// Every occurrence (case-sensitive) of each name in text replaced by its
// value; where two names match at one place the one listed first wins.
QString ReplacePlaceholders(const QString &text, const TPlaceholderValues &values);
