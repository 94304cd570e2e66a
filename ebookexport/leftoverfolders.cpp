#include "leftoverfolders.h"

#include "common/PrivateRunFolders.h"
#include "common/ProcessEnded.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Entries read from a folder before they are removed: a folder is never
// changed while it is being read.
constexpr size_t kBatch = 256;

// Removes folder and everything below it; false when stopped or when an
// entry cannot be removed (the rest is left for a later sweep).
bool removeTree(const fs::path &folder, const std::atomic<bool> &stop)
{
    std::error_code ec;
    for (;;) {
        std::vector<fs::directory_entry> batch;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end && batch.size() < kBatch; it.increment(ec))
            batch.push_back(*it);
        if (ec)
            return false;
        if (batch.empty())
            break;
        for (const fs::directory_entry &entry : batch) {
            if (stop)
                return false;
            const fs::file_status status = entry.symlink_status(ec);
            if (ec)
                return false;
            if (fs::is_directory(status)) {
                if (!removeTree(entry.path(), stop))
                    return false;
            } else if (!fs::remove(entry.path(), ec) || ec) {
                return false;
            }
        }
    }
    return fs::remove(folder, ec) && !ec;
}

} // namespace

bool ownerIsGone(long pid)
{
    return ProcessHasEnded(pid);
}

void sweepLeftRunFolders(const std::string &privateFolder, const std::atomic<bool> &stop)
{
    // Only a folder this user made private holds nobody's files but ours.
    if (!IsPrivateFolder(privateFolder))
        return;
    struct Leftover
    {
        fs::path folder;
        RunLock lock;  // held while it goes: no run takes it over meanwhile
    };
    std::vector<Leftover> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(privateFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const long long owner = RunFolderOwner(it->path().filename().string());
        std::error_code statusError;
        if (owner <= 0 || !fs::is_directory(it->symlink_status(statusError)) || !ownerIsGone(owner))
            continue;
        Leftover leftover{it->path(), RunLock()};
        if (leftover.lock.TakeUnheld(leftover.folder.string()))
            leftovers.push_back(std::move(leftover));
    }
    for (const Leftover &leftover : leftovers) {
        if (stop)
            return;
        removeTree(leftover.folder, stop);
    }
}

LeftoverSweep::LeftoverSweep(const std::string &privateFolder)
{
    try {
        m_thread = std::thread([this, privateFolder] {
            try {
                sweepLeftRunFolders(privateFolder, m_stop);
            } catch (...) {
                // A sweep that fails is tried again by the next export.
            }
        });
    } catch (...) {
        // No thread, no sweep: the export goes on without it.
    }
}

LeftoverSweep::~LeftoverSweep()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}
