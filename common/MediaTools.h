// Shared pieces of starting ffmpeg and ffprobe safely.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A path ffmpeg reads as a plain file: "file:" keeps a name with ":" from being
// taken as a protocol ("http:", "concat:"), and an absolute path never starts with "-".
QString FfmpegFileArgument(const QString &path);

// The program to start for a tool given by name or path: a bare name is looked
// up in PATH only (never the current folder); a path must be an executable file.
// Empty when there is none.
QString ResolveToolProgram(const QString &nameOrPath);

// Runs program (a path from ResolveToolProgram) with arguments and no input
// to its end; true when it exited normally with 0. One that takes longer
// than timeoutMs is ended and counts as failed. stdout, when asked for, gets
// what the tool printed there.
bool RunMediaTool(const QString &program, const QStringList &arguments, int timeoutMs, QByteArray *stdoutText = nullptr);
