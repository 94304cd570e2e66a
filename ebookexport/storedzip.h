// A ZIP archive whose entries are stored uncompressed, in the order added,
// with no extra fields: what an EPUB needs for its leading mimetype entry.
#pragma once

#include <string>

class StoredZipWriter
{
public:
    StoredZipWriter() = default;
    ~StoredZipWriter();
    StoredZipWriter(const StoredZipWriter &) = delete;
    StoredZipWriter &operator=(const StoredZipWriter &) = delete;

    bool open(const std::string &path);
    // Adds the bytes of file under entryName (UTF-8).
    bool add(const std::string &entryName, const std::string &file);
    bool close();

private:
    void *m_zip = nullptr;
};
