// Where tests find the source tree, the shared PDF corpus and the built programs.
#pragma once

#include <QString>

namespace testpaths {

inline QString sourceDir() { return QStringLiteral(QUILLORA_SOURCE_DIR); }
inline QString corpusFile(const QString &relative) { return QStringLiteral(QUILLORA_CORPUS_DIR) + "/" + relative; }
inline QString binDir() { return QStringLiteral(QUILLORA_BUILD_BIN_DIR); }
inline QString programFolder() { return QStringLiteral(QUILLORA_PROGRAM_FOLDER) + "/"; }

} // namespace testpaths
