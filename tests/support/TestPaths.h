// Where tests find the source tree, the real-world PDF fixtures and the built programs.
#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

namespace testpaths {

inline QString sourceDir() { return QStringLiteral(QUILLORA_SOURCE_DIR); }
// A real-world PDF of tests/fixtures/corpus; a missing one fails the test
// that asked for it, naming the path.
inline QString corpusFile(const QString &relative)
{
    const QString path = QStringLiteral(QUILLORA_CORPUS_DIR) + "/" + relative;
    if (!QFileInfo(path).isFile())
        ADD_FAILURE() << "missing test fixture " << path.toStdString();
    return path;
}
inline QString binDir() { return QStringLiteral(QUILLORA_BUILD_BIN_DIR); }
inline QString programFolder() { return QStringLiteral(QUILLORA_PROGRAM_FOLDER) + "/"; }

} // namespace testpaths
