// Times saving and loading the page-object sections of a book with many
// records of every kind (a PDF import can bring hundreds of links).
// Usage: bench_bookmodel [records per kind]
#include "book/BookDocument.h"
#include "book/PageObjectSections.h"
#include "common/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    BookDocument book;
    book.SetProjectFolder(dir.filePath("Book"));
    for (int i = 0; i < count; ++i) {
        book.EditObjects().FLinkInfos.push_back(std::make_unique<TLinkInfo>());
        book.EditObjects().FVideoInfos.push_back(std::make_unique<TVideoInfo>());
        book.EditObjects().FGalleryInfos.push_back(std::make_unique<TGalleryInfo>());
        book.GalleryInfos().back()->ImageFileName = {"a.jpg", "b.jpg", "c.jpg"};
        book.GalleryInfos().back()->ImageURL = {"", "", ""};
    }
    IniFile ini(dir.filePath("Book.qlp"));
    QElapsedTimer timer;
    timer.start();
    if (!SavePageObjectSections(book, ini))
        return 1;
    const qint64 firstSave = timer.restart();
    if (!SavePageObjectSections(book, ini)) // over the sections of the first save
        return 1;
    const qint64 secondSave = timer.restart();
    BookDocument loaded;
    loaded.SetProjectFolder(book.ProjectFolder());
    LoadPageObjectSections(loaded, ini, {});
    const qint64 load = timer.elapsed();
    std::printf("%d records per kind: first save %lld ms, second save %lld ms, load %lld ms\n", count,
                static_cast<long long>(firstSave), static_cast<long long>(secondSave), static_cast<long long>(load));
    return loaded.LinkInfos().size() == book.LinkInfos().size() ? 0 : 1;
}
