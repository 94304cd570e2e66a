// The EPUB exporter: fixed-layout EPUB from a published book folder, and the
// text-based EPUB/MOBI export from its source PDF. One exporter serves one
// export call.
#pragma once

#include "QZExportBase.h"
#include "packagefiles.h"

#include <map>

namespace QZEPUB {

class QZEpubExport : public QZExportBase
{
public:
    bool exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile);
    bool exportTextBase(const char *pdfFile, const char *ownerPassword, const char *bookFolder,
                        const char *epubTemplateRoot, const char *mobiTemplateRoot, const char *epubOutput,
                        const char *mobiOutput, int type);

private:
    int m_playOrderCounter = 0;

    // The fixed-layout export, step by step (FixedLayoutEpub.cpp).
    bool exportFixedLayout();
    bool prepareFixedTemplate();
    bool exportPages();
    bool exportStyles();
    bool exportLinks();
    void exportAction(QZAction &action);
    bool exportInteractive();
    bool exportAudios();
    bool exportVideos();
    bool exportButtons();
    bool exportToc();
    // The numbers of the navigation points so far: each point's own, and the
    // play order of each page they lead to. Points that lead to one page share
    // its play order, as validators require; the pages are numbered 1, 2, 3,
    // ... as the points first lead to them, so that no number is skipped.
    struct TocNumbering
    {
        int entries = 0;
        std::map<int, int> playOrderOfPage;
    };
    // Appends the entry with its children to the navigation map (ncx) and the
    // navigation document's list (nav), numbering its points.
    void navPointOf(const QZContent &entry, TocNumbering &numbering, std::string &ncx, std::string &nav);
    bool exportPackageDocument();
    bool savePackage();
    // Writes the book's data document name into the package with the media
    // names it holds changed to their package names (attribute of the items).
    bool copyDataDocument(const std::string &name, const char *emptyRoot);

    PackageMedia m_media;
    DataResourceList m_dataResources;
};

} // namespace QZEPUB
