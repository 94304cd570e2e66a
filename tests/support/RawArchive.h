// A ZIP archive written entry by entry with names and modes exactly as given
// (hostile ones too), with minizip (the suite links PkgConfig::MINIZIP).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <zip.h>

#include <vector>

struct RawEntry
{
    QByteArray name;
    QByteArray content;
    unsigned unixMode = 0;  // 0: made on DOS, no mode
};

inline void writeArchive(const QString &path, const std::vector<RawEntry> &entries)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const RawEntry &e : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2020;
        info.tmz_date.tm_mon = 5;
        info.tmz_date.tm_mday = 15;
        info.tmz_date.tm_hour = 12;
        info.external_fa = uLong(e.unixMode) << 16;
        const uLong madeBy = e.unixMode ? (3u << 8) | 20u : 20u;
        ASSERT_EQ(zipOpenNewFileInZip4_64(zf, e.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, madeBy, 0, 0),
                  ZIP_OK);
        if (!e.content.isEmpty())
            zipWriteInFileInZip(zf, e.content.constData(), unsigned(e.content.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}
