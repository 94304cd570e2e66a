/*
 * Writes a ZIP archive through minizip. open creates it and records the time, addFile reads each
 * source whole and stores it as one entry, and close finishes it. Each failure leaves a message in
 * m_error.
 */
#include "ZipPackageWriter.h"

#include "QZPlatform.h"
#include "qzutils.h"

#include <minizip/zip.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

ZipPackageWriter::~ZipPackageWriter()
{
    close();
}

bool ZipPackageWriter::failed(const std::string &what, const std::string &file, int errorNumber)
{
    m_error = what + " " + file + (errorNumber != 0 ? ": " + std::string(std::strerror(errorNumber)) : std::string());
    return false;
}

bool ZipPackageWriter::open(const std::string &path)
{
    // An archive still open is finished first; clearing m_error afterwards drops any message from
    // that close.
    close();
    m_path = path;
    m_error.clear();
    // errno is zeroed before each library call, so a failure that does not set it reports no stale
    // reason.
    errno = 0;
    m_zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    m_openedAt = std::time(nullptr);
    return m_zip != nullptr || failed("Cannot create", path, errno);
}

bool ZipPackageWriter::addFile(const std::string &sourcePath, const std::string &entryName)
{
    if (!m_zip)
        return failed("No archive is open for", entryName, 0);
    errno = 0;
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in)
        return failed("Cannot read", sourcePath, errno);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return failed("Cannot read", sourcePath, errno);
    const std::string name = currentPlatform()->ansiToUtf8(entryName);
    zip_fileinfo info {};
    std::tm local {};
    if (localtime_r(&m_openedAt, &local)) {
        info.tmz_date.tm_sec = static_cast<unsigned>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<unsigned>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<unsigned>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<unsigned>(local.tm_mday);
        // tm_mon is copied 0-based and the year written in full; if localtime_r fails, the zeroed
        // date is kept.
        info.tmz_date.tm_mon = static_cast<unsigned>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<unsigned>(local.tm_year + 1900);
    }
    // The 32-bit entry call: the 64-bit one would add a ZIP64 extra field.
    errno = 0;
    // Method and level 0 store the bytes uncompressed.
    if (zipOpenNewFileInZip(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0) != ZIP_OK ||
        zipWriteInFileInZip(m_zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK)
        return failed("Cannot write", m_path, errno);
    return true;
}

bool ZipPackageWriter::close()
{
    if (!m_zip)
        return false;
    errno = 0;
    const int result = zipClose(m_zip, nullptr);
    // Cleared even on failure, so the destructor never closes the handle twice.
    m_zip = nullptr;
    return result == ZIP_OK || failed("Cannot write", m_path, errno);
}
