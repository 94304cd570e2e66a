// Times a PDF import's page set (page pictures, design copies, thumbnails) at
// 150 dpi and, in the same run, `pdftoppm -jpeg -r 150` on the same file.
// Usage: bench_import [file.pdf] [threads]
#include "BenchImport.h"
#include "book/ProgressSink.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>
#include <cstdlib>

namespace {

class NoProgress : public IProgress
{
public:
    bool ShowProgress(const QString &, int) override
    {
        QCoreApplication::processEvents();
        return true;
    }
    bool HideProgress() override { return true; }
    bool Cancelled() const override { return false; }
    void SetCancelled(bool) override {}
};

// CPU seconds (user + system) of this process or of its finished children.
double CpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(QUILLORA_CORPUS_DIR "/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
    const int threads = argc > 2 ? atoi(argv[2]) : 0;
    QTemporaryDir work;
    if (!QFile::exists(file)) {
        std::fprintf(stderr,
                     "The benchmark book %s is not there: it comes from the corpus folder beside the repository "
                     "(../shared/corpus). Name another PDF as the first argument.\n",
                     qPrintable(file));
        return 2;
    }
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 2;
    }
    const QString book = work.filePath("book/");

    // The import's page set.
    BenchImport window;
    NoProgress progress;
    QElapsedTimer timer;
    const double cpuStart = CpuSeconds(RUSAGE_SELF);
    timer.start();
    qint64 copyMs = 0;
    window.Run(file, book, threads, &progress, [&] { copyMs = timer.elapsed(); });
    const qint64 importMs = timer.elapsed();
    const double importCpu = CpuSeconds(RUSAGE_SELF) - cpuStart;

    // pdftoppm on the same file.
    QDir().mkpath(work.filePath("ppm"));
    timer.restart();
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {"-jpeg", "-r", "150", file, work.filePath("ppm/p")});
    const bool ran = ppm.waitForFinished(-1) && ppm.exitStatus() == QProcess::NormalExit && ppm.exitCode() == 0;
    const qint64 ppmMs = timer.elapsed();
    const double ppmCpu = CpuSeconds(RUSAGE_CHILDREN);
    const int ppmPages = int(QDir(work.filePath("ppm")).entryList({"*.jpg"}, QDir::Files).size());

    std::printf("file: %s\n", qPrintable(file));
    std::printf("import (working copy %lld ms, pages, design copies, thumbnails; %d pages, %d messages): %lld ms"
                " (CPU %.2f s)\n",
                copyMs, window.pages, window.messages, importMs, importCpu);
    std::printf("pdftoppm -jpeg -r 150 (%d pages)%s: %lld ms (CPU %.2f s)\n", ppmPages, ran ? "" : " FAILED", ppmMs,
                ppmCpu);
    std::printf("ratio import / pdftoppm: %.2f\n", ppmMs > 0 ? double(importMs) / double(ppmMs) : 0.0);
    return window.pages > 0 && ran ? 0 : 1;
}
