/*
 * Writes a ZIP archive through minizip, one archive open at a time. open creates the file, each
 * add copies one file's bytes into a new stored entry, and close writes the central directory. add
 * fails when no archive is open, and open and the destructor first close any archive still open.
 */
#include "storedzip.h"

#include <cstdio>
#include <vector>

#include <minizip/zip.h>

StoredZipWriter::~StoredZipWriter()
{
    close();
}

bool StoredZipWriter::open(const std::string &path)
{
    close();
    m_zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    return m_zip != nullptr;
}

bool StoredZipWriter::add(const std::string &entryName, const std::string &file)
{
    if (!m_zip)
        return false;
    std::FILE *in = std::fopen(file.c_str(), "rbe");
    if (!in)
        return false;
    // Every entry gets the same fixed time, so an entry's time does not depend on when it was
    // written or on the file it came from.
    zip_fileinfo info {};
    info.tmz_date.tm_mday = 1; // 1 January 1980, the earliest date the format holds
    info.tmz_date.tm_year = 1980;
    // Bit 11: the name is UTF-8.
    bool ok = zipOpenNewFileInZip4_64(m_zip, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1 << 11, 0) == ZIP_OK;
    std::vector<char> buffer(1 << 16);
    size_t read;
    while (ok && (read = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
        ok = zipWriteInFileInZip(m_zip, buffer.data(), static_cast<unsigned>(read)) == ZIP_OK;
    ok = !std::ferror(in) && ok;
    std::fclose(in);
    // The entry is closed even after a failed read or write, so the archive is left at an entry
    // boundary; the result is false then.
    return zipCloseFileInZip(m_zip) == ZIP_OK && ok;
}

bool StoredZipWriter::close()
{
    if (!m_zip)
        return true;
    const bool ok = zipClose(m_zip, nullptr) == ZIP_OK;
    m_zip = nullptr;
    return ok;
}
