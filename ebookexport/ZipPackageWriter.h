// Writes an e-book archive: every entry stored as it is (no compression), with
// no extra field, no comment and no attributes, in the order added, so the
// first entry ("mimetype") can be read at a fixed offset. Every entry carries
// the local time at which the archive was opened (a zero time stamp would be
// the invalid date 1980-01-00).
#pragma once

#include <ctime>
#include <string>

class ZipPackageWriter
{
public:
    ZipPackageWriter() = default;
    ZipPackageWriter(const ZipPackageWriter &) = delete;
    ZipPackageWriter &operator=(const ZipPackageWriter &) = delete;
    ~ZipPackageWriter();

    // Creates a new archive at path; false when it cannot be created.
    bool open(const std::string &path);
    // Adds sourcePath's bytes as entryName; false when no archive is open,
    // the source cannot be read or the entry cannot be written.
    bool addFile(const std::string &sourcePath, const std::string &entryName);
    // Closes the archive; true when it was open and closed cleanly.
    bool close();
    // Why the last call failed, with the file it concerned and the system's
    // reason ("Cannot write <archive>: No space left on device").
    const std::string &error() const { return m_error; }

private:
    bool failed(const std::string &what, const std::string &file, int errorNumber);

    std::string m_path;
    std::string m_error;
    void *m_zip = nullptr;
    std::time_t m_openedAt = 0;
};
