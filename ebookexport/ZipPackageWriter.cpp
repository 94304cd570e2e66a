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
