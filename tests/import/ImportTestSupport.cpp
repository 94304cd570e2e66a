#include "ImportTestSupport.h"

#include "TestPaths.h"
#include "common/SwfWriter.h"
#include "pages/JpegImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace importtest {

TempBook::TempBook()
{
    book.SetProjectFolder(dir.path() + "/book");
    QDir().mkpath(book.DataFolder());
}

bool TempBook::exists(const QString &relative) const { return QFileInfo(path(relative)).isFile(); }

QSize TempBook::pictureSize(const QString &relative) const { return QImageReader(path(relative)).size(); }

void WindowCalls::Attach(TImportCompletion &completion)
{
    QObject::connect(&completion, &TImportCompletion::pagesArrived, [this](bool reload) {
        showBook.push_back(reload);
        ++pagesXml;
    });
    QObject::connect(&completion, &TImportCompletion::importEnded, [this](bool pagesMade) {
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

bool WriteTestSwf(const QString &fileName, int width, int height)
{
    QByteArray jpeg;
    return EncodeJpegImage(TestPicture(width, height), TJpegOptions(), jpeg) &&
           WriteJpegSwf(fileName, jpeg, width, height);
}

void WriteDesignPages(const BookState &book, int first, int last)
{
    QDir().mkpath(book.DesignFolder());
    for (int n = first; n <= last; ++n) {
        QFile f(book.DesignFolder() + QStringLiteral("page%1.jpg").arg(n));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
}

QString CopyCorpusPdf(const QString &relative, const QString &folder)
{
    const QString target = folder + "/" + QFileInfo(relative).fileName();
    QFile::remove(target);
    if (!QFile::copy(testpaths::corpusFile(relative), target))
        ADD_FAILURE() << "could not copy the fixture " << relative.toStdString();
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

} // namespace importtest
