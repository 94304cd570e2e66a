/*
 * Builds the import tests' fixtures: a book whose project folder sits inside a temporary
 * directory, with its data folder created up front. JPEG, PNG and SWF sources are drawn from one
 * two-colour test picture. Uniform pictures are written from a single reused row, so even a
 * poster-size file costs the test little memory. WindowCalls turns a completion handler's signals
 * into vectors and counters that tests compare. Design pages are one-byte placeholders, and corpus
 * PDFs are copied into a test folder before use.
 */
#include "ImportTestSupport.h"

#include "TestPaths.h"
#include "common/SwfWriter.h"
#include "pages/JpegImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <vector>

#include <zlib.h>

namespace importtest {

TempBook::TempBook()
{
    book.SetProjectFolder(dir.path() + "/book");
    QDir().mkpath(book.DataFolder());
}

bool TempBook::exists(const QString &relative) const { return QFileInfo(path(relative)).isFile(); }

// QImageReader reads only the header for the size and gives an invalid QSize when the file is
// missing or unreadable.
QSize TempBook::pictureSize(const QString &relative) const { return QImageReader(path(relative)).size(); }

void WindowCalls::Attach(TImportCompletion &completion)
{
    // Each pagesArrived pushes its reload flag and bumps pagesXml, so the two always move
    // together.
    QObject::connect(&completion, &TImportCompletion::pagesArrived, [this](bool reload) {
        showBook.push_back(reload);
        ++pagesXml;
    });
    QObject::connect(&completion, &TImportCompletion::importEnded, [this](bool pagesMade) {
        // Only an end without pages counts as hiding the progress.
        if (!pagesMade)
            ++hideProgress;
    });
    QObject::connect(&completion, &TImportCompletion::bookChanged, [this] { modified.push_back(true); });
}

QImage TestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The second rectangle uses width - width/2 so odd sizes reach the edge: at width 5, red
    // covers columns 0 and 1 and blue covers 2 to 4.
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::blue);
    return image;
}

bool WriteTestJpeg(const QString &fileName, int width, int height)
{
    return SaveJpegImage(TestPicture(width, height), fileName, TJpegOptions());
}

bool WriteTestPng(const QString &fileName, int width, int height)
{
    return TestPicture(width, height).save(fileName, "PNG");
}

bool WriteUniformJpeg(const QString &fileName, int width, int height)
{
    // Only one row of RGB bytes, each 0x5a, is allocated, whatever the height.
    const std::vector<uint8_t> row(size_t(width) * 3, 0x5a);
    return WriteJpegFile(fileName, row.data(), width, height, 0, TPixelLayout::Rgb888, TJpegOptions());
}

bool WriteUniformPng(const QString &fileName, int width, int height)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Each chunk is a big-endian length of the data only, then the type and data, then a CRC32
    // over the type and data. So a write must total 12 bytes plus the data.
    const auto chunk = [&file](const char *type, const QByteArray &data) {
        QByteArray bytes(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), bytes.data());
        const QByteArray body = QByteArray(type, 4) + data;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
                              crc.data());
        return file.write(bytes + body + crc) == 12 + data.size();
    };
    // The remaining IHDR bytes stay zero: deflate compression, standard filtering and no
    // interlace.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8;  // bits a channel
    header[9] = 2;  // RGB
    // Each row: filter type 0, then the pixels.
    std::vector<uint8_t> row(size_t(width) * 3 + 1, 0x5a);
    row[0] = 0;
    z_stream z{};
    // Level 1 is zlib's fastest setting, enough for rows that are all one value.
    if (deflateInit(&z, 1) != Z_OK)
        return false;
    QByteArray data;
    std::vector<uint8_t> out(1 << 16);
    // The extra pass at y == height feeds no input and uses Z_FINISH to close the stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(reinterpret_cast<const char *>(out.data()), qsizetype(out.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    // The signature and chunks must come in this order; the && chain stops at the first failed
    // write.
    return file.write("\x89PNG\r\n\x1a\n", 8) == 8 && chunk("IHDR", header) && chunk("IDAT", data) &&
           chunk("IEND", {});
}

bool WriteTestSwf(const QString &fileName, int width, int height)
{
    QByteArray jpeg;
    // The picture is encoded to JPEG bytes in memory, then wrapped in a movie of the same size.
    return EncodeJpegImage(TestPicture(width, height), TJpegOptions(), jpeg) &&
           WriteJpegSwf(fileName, jpeg, width, height);
}

void WriteDesignPages(const BookState &book, int first, int last)
{
    QDir().mkpath(book.DesignFolder());
    for (int n = first; n <= last; ++n) {
        // Each file holds a single byte and is not a real JPEG.
        QFile f(book.DesignFolder() + QStringLiteral("page%1.jpg").arg(n));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
}

QString CopyCorpusPdf(const QString &relative, const QString &folder)
{
    const QString target = folder + "/" + QFileInfo(relative).fileName();
    // QFile::copy does not overwrite an existing target, so any earlier copy is removed first.
    QFile::remove(target);
    if (!QFile::copy(testpaths::corpusFile(relative), target))
        ADD_FAILURE() << "could not copy the fixture " << relative.toStdString();
    // The copy is made owner-writable so tests can change or delete it even when the corpus file
    // is read-only.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

} // namespace importtest
