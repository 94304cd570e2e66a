#include "pages/ConverterProgress.h"

#include "common/Formats.h"

#include <cmath>

int64_t ParseProbeDuration(const QString &output)
{
    // The first line holds the value; ffprobe may add more for odd containers.
    const QString first = output.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    double seconds = 0;
    if (!TryStrToFloat(first, &seconds) || !std::isfinite(seconds) || seconds <= 0)
        return -1;
    return static_cast<int64_t>(seconds * 1000000.0);
}

int ProgressPercentFromLine(const QString &line, int64_t durationUs)
{
    const QString text = line.trimmed();
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return -1;
    const QString key = text.left(eq).trimmed();
    const QString value = text.mid(eq + 1).trimmed();

    if (key == QLatin1String("progress"))
        return value == QLatin1String("end") ? 100 : -1;
    if (key != QLatin1String("out_time_us") && key != QLatin1String("out_time_ms"))
        return -1;
    if (durationUs <= 0)
        return -1;
    bool ok = false;
    const qint64 outUs = value.toLongLong(&ok); // "N/A" before the first frame
    if (!ok)
        return -1;
    if (outUs <= 0)
        return 0;  // the first packets may carry a slightly negative time
    if (outUs >= durationUs)
        return 100;
    return static_cast<int>(outUs * 100 / durationUs);
}
