// The MOBI exporter: a fixed-layout MOBI file from a published book folder,
// through an OPF package and the outside converter. Its loader takes media
// files through numbered copies (the file cache).
#pragma once

#include "QZExportBase.h"

#include <string>

namespace QZEPUB {

class QZMOBIExport : public QZExportBase
{
public:
    QZMOBIExport();

    bool exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile);

private:
    std::string m_kindlegenFolder;
};

} // namespace QZEPUB
