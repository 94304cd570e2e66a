#include "ZipPackageWriter.h"

#include "QZPlatform.h"
#include "qzutils.h"

#include <minizip/zip.h>

#include <fstream>
#include <iterator>

ZipPackageWriter::~ZipPackageWriter()
{
    close();
}

bool ZipPackageWriter::open(const std::string &path)
{
    close();
    m_zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    m_openedAt = std::time(nullptr);
    return m_zip != nullptr;
}

bool ZipPackageWriter::addFile(const std::string &sourcePath, const std::string &entryName)
{
    if (!m_zip)
        return false;
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    const std::string name = currentPlatform()->ansiToUtf8(entryName);
    zip_fileinfo info {};
    std::tm local {};
    if (localtime_r(&m_openedAt, &local)) {
        info.tmz_date.tm_sec = static_cast<unsigned>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<unsigned>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<unsigned>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<unsigned>(local.tm_mday);
        info.tmz_date.tm_mon = static_cast<unsigned>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<unsigned>(local.tm_year + 1900);
    }
    // The 32-bit entry call: the 64-bit one would add a ZIP64 extra field.
    if (zipOpenNewFileInZip(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0) != ZIP_OK)
        return false;
    return zipWriteInFileInZip(m_zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
}

bool ZipPackageWriter::close()
{
    if (!m_zip)
        return false;
    const int result = zipClose(m_zip, nullptr);
    m_zip = nullptr;
    return result == ZIP_OK;
}
