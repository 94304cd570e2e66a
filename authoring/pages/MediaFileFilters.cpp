#include "pages/MediaFileFilters.h"

#include <QFileInfo>

QString MusicFilter()
{
    return QStringLiteral("Music files (*.MP3;*.WMA;*.M4A;*.AC3;*.AAC;*.OGG;*.WAV)|"
                          "*.MP3;*.WMA;*.M4A;*.AC3;*.AAC;*.OGG;*.WAV");
}

QString ImageFilter()
{
    return QStringLiteral("Image Files (*.swf;*.jpg;*.jpeg;*.gif;*.png;*.bmp)|*.swf;*.jpg;*.jpeg;*.gif;*.png;*.bmp|"
                          "All files|*.*");
}

QString GalleryImageFilter()
{
    QString filter = ImageFilter();
    return filter.remove(QStringLiteral("*.swf;"));
}

QString VideoFilter()
{
    return QStringLiteral(
        "Video files (*.flv;*.f4v;*.avi;*.mpeg;*.mpg;*.wmv;*.m2ts;*.mts;*.m2t;*.qt;*.mpm;*.mpv;*.asf;*.mov;*.vob;"
        "*.mod;*.mp4;*.m4v;*.3gp;*.3g2)|*.m2ts;*.mts;*.m2t;*.avi;*.mpeg;*.mpg;*.wmv;*.asf;*.qt;*.mpm;*.mpv;*.mpa;"
        "*.mov;*.vob;*.mod;*.mp4;*.m4v;*.3gp;*.3g2;*.dvr-ms;*.flv;*.swf;*.dv|"
        "AVCHD files (*.m2ts;*.mts;*.m2t)|*.m2ts;*.mts;*.m2t|AVI files (*.avi)|*.avi|"
        "MPEG files (*.mpeg;*.mpg;*.mpm;*.mpv;*.mpa;*.mod)|*.mpeg;*mpg;*.mpm;*.mpv;*.mpa;*.mod|"
        "WMV files (*.wmv;*.asf;*.wma)|*.wmv;*asf;*.wma|Quick Time files (*.qt;*.mov)|*.qt;*.mov|"
        "VOB files (*.vob)|*.vob|MP4 files (*.mp4;*.m4v;*.3gp;*.3g2)|*.mp4;*.m4v;*.3gp;*.3g2|"
        "Flash video files (*.flv;*.f4v;*.swf)|*.flv;*.f4v;*.swf|All files (*.*)|*.*");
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

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const int paren = description.indexOf('(');
        if (paren > 0)
            description = description.left(paren).trimmed();
        QStringList patterns = Patterns(parts[i + 1]);
        patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
        entries.append(description + " (" + patterns.join(' ') + ')');
    }
    return entries.join(QStringLiteral(";;"));
}

QStringList FilterExtensions(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList extensions;
    for (int i = 1; i < parts.size(); i += 2)
        for (const QString &p : Patterns(parts[i])) {
            const QString extension = p.mid(1).toLower();
            const bool named = p.startsWith(QLatin1String("*.")) && extension != QLatin1String(".*");
            if (named && !extensions.contains(extension))
                extensions.append(extension);
        }
    return extensions;
}

bool HasFilterExtension(const QString &file, const QString &filter)
{
    const QString suffix = QFileInfo(file).suffix();
    return !suffix.isEmpty() && FilterExtensions(filter).contains('.' + suffix.toLower());
}
