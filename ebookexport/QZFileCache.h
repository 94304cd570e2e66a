// Numbered copies of media files beside the files they copy
// (content/audios/<name>.mp3 -> content/audios/qztemplatefile0.mp3), made for
// the MOBI converter and deleted again when the cache is cleared or destroyed.
#pragma once

#include <string>
#include <vector>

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

    // Copies folder/name to a numbered name in the same sub-folder and returns
    // that name relative to the folder; empty when the copy failed.
    std::string cacheFile(const std::string &name);

    // Deletes every copy made so far and starts the numbers again at 0.
    void clear();

    const std::vector<std::string> &names() const { return m_names; }

private:
    std::vector<std::string> m_names;
    std::string m_folder;
    int m_count = 0;
};

} // namespace QZEPUB
