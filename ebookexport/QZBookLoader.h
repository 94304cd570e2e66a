// Reads a published book folder (the documents of its data folder) into a
// QZBook, checking every attribute it needs and refusing the book with a
// precise error text at the first fault.
#pragma once

#include "QZBook.h"
#include "QZFileCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
class XMLNode;
}

namespace QZEPUB {

// The largest book document the loader reads. The XML reader needs some sixty
// times a document's size in memory; real books' documents stay below a few
// MB, so this bound refuses only broken or hostile ones.
constexpr std::uint64_t MaxBookDocumentBytes = 64ull * 1024 * 1024;

class QZBookLoader
{
public:
    QZBookLoader() = default;
    QZBookLoader(const QZBookLoader &) = delete;
    QZBookLoader &operator=(const QZBookLoader &) = delete;

    // Reads bookFolder; on success book() holds the new book, on failure it is
    // none and errorText() says why.
    bool load(const char *bookFolder);

    const std::string &errorText() const { return m_errorText; }
    QZBook *book() const { return m_book.get(); }
    // Hands the loaded book to its new owner (the exporter).
    std::unique_ptr<QZBook> takeBook() { return std::move(m_book); }

    // The MOBI export takes media files through numbered copies with plain names.
    void setUseFileCache(bool use) { m_useFileCache = use; }
    bool useFileCache() const { return m_useFileCache; }

    void setCacheFolder(const std::string &folder) { m_fileCache.setFolder(folder); }
    std::string cacheFile(const std::string &name) { return m_fileCache.cacheFile(name); }
    void clearCache() { m_fileCache.clear(); }
    const QZFileCache &fileCache() const { return m_fileCache; }

    // A deep copy of node and everything under it, made in document.
    static tinyxml2::XMLNode *cloneXmlNode(const tinyxml2::XMLNode *node, tinyxml2::XMLDocument *document);

private:
    bool loadBookInfo();
    bool loadPages();
    bool loadLinks();
    bool loadButtons();
    bool loadContents();
    bool loadSounds();
    bool loadVideos();
    // depth: the level of element below the root (1 for top-level entries).
    bool loadContentEntry(const tinyxml2::XMLElement *element, QZContent &parent, int depth);
    std::optional<QZAction> parseAction(const tinyxml2::XMLElement *element);
    std::string resolveFileName(const std::string &name);
    // Loads data/name of the book; on failure detail is the path when the file
    // is missing, why it cannot be read, or the XML library's first error detail.
    bool openDocument(tinyxml2::XMLDocument &document, const char *name, std::string &detail) const;
    bool fail(const std::string &text);

    QZFileCache m_fileCache;
    bool m_useFileCache = false;
    std::string m_errorText;
    std::string m_bookFolder;
    std::unique_ptr<QZBook> m_book;
};

} // namespace QZEPUB
