#include "QZFileCache.h"

#include "QZPlatform.h"
#include "qzlog.h"
#include "qzutils.h"

namespace QZEPUB {

QZFileCache::~QZFileCache()
{
    clear();
}

void QZFileCache::setFolder(const std::string &folder)
{
    clear();
    m_folder = folder;
}

std::string QZFileCache::cacheFile(const std::string &name)
{
    if (m_folder.empty())
        return std::string();
    logMessage("create file cache: %s", name.c_str());
    const size_t slash = name.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash);
    const std::string ext = fileExtension(fileNameOf(name));
    const std::string numbered = "qztemplatefile" + std::to_string(m_count) + "." + ext;
    // A name without a folder part gets its copy at the top of the folder.
    const std::string result = dir.empty() ? numbered : dir + "/" + numbered;
    const std::string source = m_folder + "/" + name;
    const std::string target = m_folder + "/" + result;
    logMessage("copy file cache: %s to %s", source.c_str(), target.c_str());
    if (!currentPlatform()->copyFile(source, target)) {
        logMessage("copy file cache error");
        return std::string();
    }
    m_names.push_back(result);
    ++m_count;
    return result;
}

void QZFileCache::clear()
{
    for (const std::string &name : m_names)
        currentPlatform()->removePath(m_folder + "/" + name);
    m_names.clear();
    m_count = 0;
}

} // namespace QZEPUB
