// Peak memory of PDFs of huge pages: 4 and 16 pages of 14400 x 14400 pt (the
// largest a PDF page may be), each imported at 150 dpi the way an import
// makes its page set, and published by the program's command-line run
// (import, then the publication with its mobile pictures). Every run is a
// process of its own, so each peak is its own; the bench fails when a peak
// reaches 1.5 GB or pages are missing.
// Usage: bench_hugepages [cores]   (cores: the affinity mask of the runs)
#include "BenchImport.h"
#include "PdfFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long kPeakLimitMb = 1536;
constexpr double kPagePoints = 14400;
constexpr int kPageCounts[] = {4, 16};

struct TRun
{
    bool ok = false;
    long peakMb = 0;
    qint64 ms = 0;
};

// Runs the program with arguments in a child held to cores (0: all) and
// environment additions env; its peak resident memory from wait4.
TRun RunChild(const QString &program, const QStringList &arguments, int cores, const QStringList &env)
{
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString &a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString &e : env)
        envBytes.push_back(e.toLocal8Bit());
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        if (cores > 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int c = 0; c < cores; ++c)
                CPU_SET(c, &set);
            sched_setaffinity(0, sizeof(set), &set);
        }
        for (QByteArray &e : envBytes)
            putenv(e.data());
        execv(argv[0], argv.data());
        _exit(127);
    }
    TRun run;
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakMb = usage.ru_maxrss / 1024;  // kilobytes on Linux
    }
    run.ms = timer.elapsed();
    return run;
}

// The child that imports: bench_hugepages --import FILE BOOK PAGES.
int ImportChild(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    BenchImport window;
    window.Run(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 0, nullptr);
    return window.pages == atoi(argv[4]) ? 0 : 1;
}

int CountFiles(const QString &folder)
{
    return int(QDir(folder).entryList({"page*.jpg"}, QDir::Files).size());
}

} // namespace

int main(int argc, char **argv)
{
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 5 && QByteArray(argv[1]) == "--import")
        return ImportChild(argc, argv);
    const int cores = argc > 1 ? atoi(argv[1]) : 0;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString quillora = QStringLiteral(QUILLORA_BUILD_BIN_DIR) + "/quillora";
    bool failed = false;
    std::printf("pages of %.0f x %.0f pt at 150 dpi, %s cores; limit %ld MB\n", kPagePoints, kPagePoints,
                cores > 0 ? qPrintable(QString::number(cores)) : "all", kPeakLimitMb);
    std::printf("| pages | import: time, peak | program run (import and publication): time, peak |\n");
    for (const int pages : kPageCounts) {
        QTemporaryDir work;
        const QString file = work.filePath("huge.pdf");
        if (!work.isValid() ||
            !pdffixture::MakeCairoPdf(file, std::vector<QSizeF>(size_t(pages), QSizeF(kPagePoints, kPagePoints)))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 2;
        }
        const QString book = work.filePath("book/");
        const TRun import = RunChild(self, {"--import", file, book, QString::number(pages)}, cores, {});
        for (const char *sub : {"config", "data", "tmp", "runtime"})
            QDir(work.path()).mkpath(sub);
        QFile(work.filePath("runtime")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString out = work.filePath("out/");
        const TRun publish = RunChild(quillora, {"-o", out, file}, cores,
                                      {"QT_QPA_PLATFORM=offscreen", "HOME=" + work.path(),
                                       "XDG_CONFIG_HOME=" + work.filePath("config"),
                                       "XDG_DATA_HOME=" + work.filePath("data"),
                                       "XDG_RUNTIME_DIR=" + work.filePath("runtime"), "TMPDIR=" + work.filePath("tmp")});
        const bool published = publish.ok && CountFiles(out + "content/pages") == pages &&
                               CountFiles(out + "content/medium") == pages;
        std::printf("| %d | %.1f s, %ld MB%s | %.1f s, %ld MB%s |\n", pages, import.ms / 1000.0, import.peakMb,
                    import.ok ? "" : " (FAILED)", publish.ms / 1000.0, publish.peakMb,
                    published ? "" : " (FAILED)");
        std::fflush(stdout);
        failed = failed || !import.ok || !published || import.peakMb >= kPeakLimitMb ||
                 publish.peakMb >= kPeakLimitMb;
    }
    if (failed) {
        std::printf("FAILED\n");
        return 1;
    }
    return 0;
}
