// The MOBI exporter: a fixed-layout MOBI file from a published book folder,
// through an OPF package and the outside converter. Its loader takes media
// files through numbered copies (the file cache).
#pragma once

#include "QZExportBase.h"
#include "packagefiles.h"

#include <map>
#include <string>
#include <vector>

namespace QZEPUB {

class QZMOBIExport : public QZExportBase
{
public:
    QZMOBIExport();

    bool exportBook(int type, const char *bookFolder, const char *templateRoot, const char *outputFile);

private:
    bool prepareMobiTemplate();
    bool exportMobiToc();
    std::string ncxNavPointOf(const QZContent &entry, int &playOrder);
    std::string tocHtmlOf(const QZContent &entry, int depth);
    bool exportMobiPages();
    bool exportLinks();
    bool exportButtons();
    bool exportVideos();
    bool exportAudios();
    bool exportStyleSheet();
    bool exportMobiPackageDocument();
    bool saveMobi();

    // Copies the book file into the package folder ("videos") once and lists
    // it; its href, empty when the copy failed (error says why).
    std::string copyMedia(const std::string &folder, const std::string &source, std::string &error);
    // The size of page n's picture in the package (from 1).
    bool pagePictureSize(int n, int &width, int &height);
    // Walks the boxes of page p's items and of the next page's items that
    // start left of it (x < 0); box gets each item, its id number, and its
    // left edge on page p, in page pixels.
    template <typename Item, typename Box>
    bool forEachBoxOn(int p, std::vector<Item> QZPage::*items, Box box);

    std::string m_kindlegenFolder;
    std::vector<int> m_tocAnchorCounts;
    std::string m_styleText;
    int m_kindlegenResult = 0;
    PackageMedia m_media;
    DataResourceList m_dataResources;
    std::map<int, std::pair<int, int>> m_pictureSizes; // page -> width, height
};

} // namespace QZEPUB
