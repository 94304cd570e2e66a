// The dearest metafiles a page may hold, each drawn at 150 dpi as an import
// draws it, timed from reading the file to the page or the refusal: a
// letter page crossed by a line of 40,000 points, the same with 100,000
// (refused), 20,000 tiny bitmaps each stretched over the page (refused) and
// a few of them (drawn). Each should end within about a minute.
//
// Usage: bench_metafile (run offscreen: QT_QPA_PLATFORM=offscreen)
#include "MetafileFixtures.h"
#include "pages/MetafilePicture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QSize letter(816, 1056);  // at 96 dpi
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"line of 40000 points.emf", metafilefixture::PolylineEmf(40000, 0, letter)},
        {"line of 100000 points.emf", metafilefixture::PolylineEmf(100000, 0, letter)},
        {"20000 stretched bitmaps.emf", metafilefixture::StretchedBitmapsEmf(20000, letter)},
        {"20 stretched bitmaps.emf", metafilefixture::StretchedBitmapsEmf(20, letter)},
    };
    for (const auto &c : cases) {
        const QString file = dir.filePath(QString::fromUtf8(c.name));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(c.bytes) != c.bytes.size())
            return 1;
        out.close();
        QElapsedTimer timer;
        timer.start();
        QString error;
        const QImage page = DrawMetafile(file, 150, &error);
        std::printf("%-30s %8.2f s  %s\n", c.name, timer.elapsed() / 1000.0,
                    page.isNull() ? "refused" : "drawn");
        std::fflush(stdout);
    }
    return 0;
}
