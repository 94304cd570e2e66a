// The text-based EPUB export as a user gets it, beside Calibre's converter.
//
// The book is the 117-page corpus book imported by make-test-book. Our
// export (textbase_export, type EPUB, run in a child process of its own) and
// `ebook-convert BOOK.pdf out.epub` run in turn (ours through
// textbook_export_once, a small program that loads the library as the
// authoring program does); each run's wall time and peak
// resident memory are printed, then the epubcheck errors of both files. The
// aim: at least 10 times faster than Calibre, with no epubcheck error. Then
// the book repeated with qpdf to about 2,000 pages is exported alone: its
// peak memory should stay near that of the short book.
//
// Usage: bench_textbook [--runs N] [--no-calibre] [--no-long] [BOOK.pdf]
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Measured
{
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of the process and its children
    long peakKb = 0;
};

// Runs the program with its arguments (no shell), output to /dev/null.
Measured RunMeasured(const std::vector<std::string> &argv)
{
    Measured m;
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKb = usage.ru_maxrss;
    m.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

// Errors epubcheck finds in the file (fatal ones included); -1 when it cannot run.
int EpubcheckErrors(const QString &epub)
{
    QProcess check;
    check.start("java", {"-jar", "/usr/bin/epubcheck", epub});
    if (!check.waitForFinished(600000))
        return -1;
    const QString report = check.readAllStandardOutput() + check.readAllStandardError();
    const QRegularExpressionMatch m =
        QRegularExpression("Messages: (\\d+) fatals? / (\\d+) errors?").match(report);
    return m.hasMatch() ? m.captured(1).toInt() + m.captured(2).toInt() : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 3;
    bool calibre = true, longBook = true;
    QString pdf = QStringLiteral(QUILLORA_CORPUS_DIR "/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--no-calibre")
            calibre = false;
        else if (args[i] == "--no-long")
            longBook = false;
        else
            pdf = args[i];
    }
    QTemporaryDir work;
    const QString book = work.path() + "/book/";
    QProcess maker;
    maker.start(QUILLORA_MAKE_TEST_BOOK, {"--out", book, "--pdf", pdf});
    if (!maker.waitForFinished(600000) || maker.exitCode() != 0) {
        std::fprintf(stderr, "make-test-book failed: %s\n", maker.readAllStandardError().constData());
        return 2;
    }
    const std::string self = TEXTBOOK_EXPORT_ONCE;
    const QString ours = work.path() + "/ours.epub", theirs = work.path() + "/calibre.epub";
    std::printf("book: %s\n", qPrintable(pdf));

    std::vector<double> ourTimes, calibreTimes, ourCpu, calibreCpu;
    long ourPeak = 0, calibrePeak = 0;
    for (int i = 0; i < runs; ++i) {
        const Measured m = RunMeasured({self, pdf.toStdString(), book.toStdString(), ours.toStdString()});
        if (!m.ok) {
            std::fprintf(stderr, "our export failed\n");
            return 1;
        }
        ourTimes.push_back(m.seconds);
        ourCpu.push_back(m.cpuSeconds);
        ourPeak = std::max(ourPeak, m.peakKb);
        if (calibre) {
            const Measured c = RunMeasured({"/usr/bin/ebook-convert", pdf.toStdString(), theirs.toStdString()});
            if (!c.ok) {
                std::fprintf(stderr, "ebook-convert failed\n");
                calibre = false;
                continue;
            }
            calibreTimes.push_back(c.seconds);
            calibreCpu.push_back(c.cpuSeconds);
            calibrePeak = std::max(calibrePeak, c.peakKb);
        }
    }
    std::printf("ours:    %.2f s wall, %.2f s CPU (medians of %d), peak %ld MB, epubcheck errors %d\n",
                Median(ourTimes), Median(ourCpu), runs, ourPeak / 1024, EpubcheckErrors(ours));
    if (calibre) {
        std::printf("calibre: %.2f s wall, %.2f s CPU (medians of %d), peak %ld MB, epubcheck errors %d\n",
                    Median(calibreTimes), Median(calibreCpu), int(calibreTimes.size()), calibrePeak / 1024,
                    EpubcheckErrors(theirs));
        std::printf("speed-up: %.1fx wall, %.1fx CPU (aim: 10x)\n", Median(calibreTimes) / Median(ourTimes),
                    Median(calibreCpu) / Median(ourCpu));
    }

    if (longBook) {
        // The book over and over, about 2,000 pages.
        QStringList qpdfArgs {"--empty", "--pages"};
        for (int i = 0; i < 17; ++i)
            qpdfArgs << pdf;
        const QString big = work.path() + "/long.pdf";
        qpdfArgs << "--" << big;
        QProcess qpdf;
        qpdf.start("qpdf", qpdfArgs);
        if (!qpdf.waitForFinished(600000) || qpdf.exitCode() > 3) {
            std::fprintf(stderr, "qpdf failed: %s\n", qpdf.readAllStandardError().constData());
            return 1;
        }
        const Measured m = RunMeasured({self, big.toStdString(), book.toStdString(),
                                        (work.path() + "/long.epub").toStdString()});
        std::printf("long book (17 times the book): %s, %.2f s wall, %.2f s CPU, peak %ld MB, epubcheck errors %d\n",
                    m.ok ? "ok" : "FAILED", m.seconds, m.cpuSeconds, m.peakKb / 1024,
                    EpubcheckErrors(work.path() + "/long.epub"));
    }
    return 0;
}
