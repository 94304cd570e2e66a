// Reading the converter's progress: the duration that ffprobe prints and the
// "key=value" lines that ffmpeg writes with -progress, turned into per cent.
#pragma once

#include <QString>

#include <cstdint>

// The duration in microseconds from ffprobe's "format=duration" output
// ("12.345000"); -1 when it is missing, "N/A" or not a positive number.
int64_t ParseProbeDuration(const QString &output);

// The per cent (0 to 100, truncated) that one progress line stands for, or -1
// when the line tells nothing new. "progress=end" is 100 whatever the duration;
// "out_time_us" and "out_time_ms" (both in microseconds as ffmpeg writes them)
// need a known duration (durationUs > 0).
int ProgressPercentFromLine(const QString &line, int64_t durationUs);
