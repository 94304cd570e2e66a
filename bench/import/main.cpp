// Times a PDF import's page set (page pictures, design copies, thumbnails) at
// 150 dpi and, in the same run, `pdftoppm -jpeg -r 150` on the same file.
// Usage: bench_import [file.pdf] [threads]
#include "PDFProcessor.h"
#include "ProgressSink.h"
#include "WindowMessage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

class Counter : public QObject
{
public:
    int messages = 0;
    int pages = 0;
    bool event(QEvent *e) override
    {
        if (e->type() != TWindowMessage::EventType())
            return QObject::event(e);
        auto *m = static_cast<TWindowMessage *>(e);
        if (m->Msg == WM_PAGES_RENDERED) {
            ++messages;
            pages += int(m->LParam - m->WParam);
        }
        return true;
    }
};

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

} // namespace

int main(int argc, char **argv)
{
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(QUILLORA_CORPUS_DIR "/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
    const int threads = argc > 2 ? atoi(argv[2]) : 0;
    QTemporaryDir work;
    if (!work.isValid() || !QFile::exists(file)) {
        std::fprintf(stderr, "cannot use %s\n", qPrintable(file));
        return 2;
    }
    const QString book = work.filePath("book/");

    // The import's page set.
    Counter window;
    NoProgress progress;
    QElapsedTimer timer;
    timer.start();
    qint64 copyMs = 0;
    int expected = 0;
    {
        TPDFProcessor pdf(file, &progress, &window, [](const QString &, int, QString &) { return false; });
        copyMs = timer.elapsed();
        expected = pdf.FRenderMessages;
        pdf.FRenderThreads = threads;
        pdf.RenderPages(book + "content/pages/", book + "content/design/", book + "content/thumbs/",
                        book + "content/vector/", 150, 76, 0);
        expected = pdf.FRenderMessages;
    }
    while (window.messages < expected || TRenderJobRunner::Running() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const qint64 importMs = timer.elapsed();

    // pdftoppm on the same file.
    QDir().mkpath(work.filePath("ppm"));
    timer.restart();
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"), {"-jpeg", "-r", "150", file, work.filePath("ppm/p")});
    const bool ran = ppm.waitForFinished(-1) && ppm.exitStatus() == QProcess::NormalExit && ppm.exitCode() == 0;
    const qint64 ppmMs = timer.elapsed();
    const int ppmPages = int(QDir(work.filePath("ppm")).entryList({"*.jpg"}, QDir::Files).size());

    std::printf("file: %s\n", qPrintable(file));
    std::printf("import (working copy %lld ms, pages, design copies, thumbnails; %d pages, %d messages): %lld ms\n",
                copyMs, window.pages, window.messages, importMs);
    std::printf("pdftoppm -jpeg -r 150 (%d pages)%s: %lld ms\n", ppmPages, ran ? "" : " FAILED", ppmMs);
    std::printf("ratio import / pdftoppm: %.2f\n", ppmMs > 0 ? double(importMs) / double(ppmMs) : 0.0);
    return window.pages > 0 && ran ? 0 : 1;
}
