// Imports a PDF of four 14400 x 14400 pt pages (the largest a PDF page may
// be) at 150 dpi the way an import makes its page set, and prints the time and
// the peak memory of the process, which must stay under 2 GB.
// Usage: bench_hugepages [threads]
#include "BenchImport.h"
#include "PdfFixtures.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

constexpr long kPeakLimitMb = 2048;
constexpr int kPages = 4;
constexpr double kPagePoints = 14400;

long PeakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;  // kilobytes on Linux
}

} // namespace

int main(int argc, char **argv)
{
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const int threads = argc > 1 ? atoi(argv[1]) : 0;
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 2;
    }
    const QString file = work.filePath("huge.pdf");
    if (!pdffixture::MakeCairoPdf(file, std::vector<QSizeF>(kPages, QSizeF(kPagePoints, kPagePoints)))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 2;
    }
    const QString book = work.filePath("book/");
    const long startMb = PeakMb();

    BenchImport window;
    QElapsedTimer timer;
    timer.start();
    window.Run(file, book, threads, nullptr);
    const qint64 ms = timer.elapsed();
    const long peakMb = PeakMb();

    std::printf("file: %d pages of %.0f x %.0f pt, %lld bytes\n", kPages, kPagePoints, kPagePoints,
                QFileInfo(file).size());
    std::printf("import at 150 dpi: %d pages made in %lld ms\n", window.pages, ms);
    std::printf("peak memory: %ld MB (%ld MB before the import; limit %ld MB)\n", peakMb, startMb, kPeakLimitMb);
    if (window.pages != kPages || peakMb >= kPeakLimitMb) {
        std::printf("FAILED\n");
        return 1;
    }
    return 0;
}
