/*
 * Turns the two-part dialog filters into lists of lower-case extensions and tests a file's
 * extension against them, so the media checks compare whole extensions and never prefixes.
 */
#include "pages/MediaFileFilters.h"

#include <QFileInfo>

QString GalleryImageFilter()
{
    QString filter = ImageDialogFilter();
    // This removes the pattern from the label and from the pattern list alike: "(*.swf;*.jpg"
    // becomes "(*.jpg".
    return filter.remove(QStringLiteral("*.swf;"));
}

namespace {

// The patterns of each description, as the dialog matches them: "*mpg" is "*.mpg".
QStringList Patterns(const QString &patterns)
{
    QStringList result;
    for (QString p : patterns.split(';', Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.startsWith('*') && !p.startsWith(QLatin1String("*.")))
            p.insert(1, '.');
        result.append(p);
    }
    return result;
}

} // namespace

QStringList FilterExtensions(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList extensions;
    // Odd parts are the pattern lists and even parts are labels, so a trailing label with no
    // patterns adds nothing.
    for (int i = 1; i < parts.size(); i += 2)
        for (const QString &p : Patterns(parts[i])) {
            const QString extension = p.mid(1).toLower();
            // Only "*.x" patterns name an extension; "*.*" gives ".*" and is left out, and a
            // repeat is kept once.
            const bool named = p.startsWith(QLatin1String("*.")) && extension != QLatin1String(".*");
            if (named && !extensions.contains(extension))
                extensions.append(extension);
        }
    return extensions;
}

bool HasFilterExtension(const QString &file, const QString &filter)
{
    const QString suffix = QFileInfo(file).suffix();
    // suffix() is the text after the last dot, so "a.tar.GZ" is tested as ".gz", and "name." or
    // "readme" has none.
    return !suffix.isEmpty() && FilterExtensions(filter).contains('.' + suffix.toLower());
}
