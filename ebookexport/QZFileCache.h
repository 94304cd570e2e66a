// Numbered copies of media files beside the files they copy
// (content/audios/<name>.mp3 -> content/audios/qztemplatefile0.mp3), made for
// the MOBI converter and deleted again when the cache is cleared or destroyed.
// The cache reads and writes below its folder only, never through a link, and
// deletes only the very files it created.
#pragma once

#include <string>
#include <vector>

#include <sys/stat.h>

namespace QZEPUB {

class QZFileCache
{
public:
    QZFileCache() = default;
    QZFileCache(const QZFileCache &) = delete;
    QZFileCache &operator=(const QZFileCache &) = delete;
    ~QZFileCache();

    // clear(), then the folder the names are relative to.
    void setFolder(const std::string &folder);

    // Copies folder/name to a free numbered name in the same sub-folder and
    // returns that name relative to the folder; empty when the copy failed.
    // A file already there under a numbered name is never replaced.
    std::string cacheFile(const std::string &name);

    // Deletes every copy made so far that is still the file made, and starts
    // the numbers again at 0.
    void clear();

    std::vector<std::string> names() const;

private:
    struct Copy
    {
        std::string name; // relative to the folder
        struct stat made; // as the copy was finished
    };

    std::vector<Copy> m_copies;
    std::string m_folder;
    int m_count = 0;
};

} // namespace QZEPUB
