// Shared pieces of starting ffmpeg and ffprobe safely.
#pragma once

#include <QString>

// A path ffmpeg reads as a plain file: "file:" keeps a name with ":" from being
// taken as a protocol ("http:", "concat:"), and an absolute path never starts with "-".
QString FfmpegFileArgument(const QString &path);

// The program to start for a tool given by name or path: a bare name is looked
// up in PATH only (never the current folder); a path must be an executable file.
// Empty when there is none.
QString ResolveToolProgram(const QString &nameOrPath);
