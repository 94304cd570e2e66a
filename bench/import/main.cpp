// The import as a user gets it, beside the best use of pdftoppm.
//
// One import run starts the built `quillora FILE.pdf` (offscreen, under a
// private home) and ends when data/pages.xml lists every page: open, working
// copy, contents, links, page text, page pictures, design copies, thumbnails.
// Beside it, alternating run by run, `pdftoppm -jpeg` with the same picture
// format is split by page ranges over as many processes as the import has
// cores. Each is measured in wall time, CPU time and peak memory (summed over
// pdftoppm's processes), and the medians of the pairs are printed, with all
// cores of this process and with two.
//
// Usage: bench_import [--pairs N] [FILE.pdf ...]
// Without files it takes the 117-page corpus book from ../shared/corpus and
// a 585-page book made from it five times with qpdf.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <poppler-qt6.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Measure
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

double Seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// A started program; Wait gives its CPU time and peak memory.
struct Child
{
    pid_t pid = -1;

    bool Start(const QStringList &arguments, const QStringList &environment)
    {
        std::vector<std::string> args, env;
        for (const QString &a : arguments)
            args.push_back(a.toStdString());
        for (const QString &e : environment)
            env.push_back(e.toStdString());
        std::vector<char *> argv, envp;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed == 0;
    }

    bool Finished(Measure *m)
    {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) != pid)
            return false;
        m->cpuSeconds += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        m->peakMiB += double(usage.ru_maxrss) / 1024.0;
        return true;
    }

    void Wait(Measure *m)
    {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        m->cpuSeconds += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        m->peakMiB += double(usage.ru_maxrss) / 1024.0;
    }
};

QStringList Environment(const QString &home)
{
    QStringList env;
    for (char **e = environ; *e; ++e) {
        const QString entry = QString::fromLocal8Bit(*e);
        if (!entry.startsWith("HOME=") && !entry.startsWith("XDG_") && !entry.startsWith("TMPDIR=") &&
            !entry.startsWith("QT_QPA_PLATFORM="))
            env << entry;
    }
    env << "HOME=" + home << "XDG_CONFIG_HOME=" + home + "/config" << "XDG_DATA_HOME=" + home + "/data"
        << "XDG_RUNTIME_DIR=" + home + "/runtime" << "TMPDIR=" + home + "/tmp" << "QT_QPA_PLATFORM=offscreen";
    return env;
}

// The number of pages that pages.xml below tmp lists (0 while it is not there).
int PagesListed(const QString &tmp)
{
    QFile f(tmp + "/pages.xml");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count("<page id="));
}

// Where the untitled book's pages.xml lands below the private temporary folder.
QString FindDataFolder(const QString &tmp)
{
    QDir root(tmp);
    for (const QString &sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString data = tmp + "/" + sub + "/quillora/template/data";
        if (QFileInfo(data).isDir())
            return data;
    }
    return {};
}

bool RunImport(const QString &program, const QString &pdf, int pages, Measure *m)
{
    QTemporaryDir home;
    for (const char *sub : {"config", "data", "tmp", "runtime"})
        QDir(home.path()).mkpath(sub);
    QFile(home.path() + "/runtime").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Child child;
    const auto start = Clock::now();
    if (!child.Start({program, pdf}, Environment(home.path())))
        return false;
    QString data;
    Measure unused;
    bool ended = false;
    while (!(ended = child.Finished(m))) {
        if (data.isEmpty())
            data = FindDataFolder(home.path() + "/tmp");
        if (!data.isEmpty() && PagesListed(data) >= pages)
            break;
        QThread::usleep(2000);
    }
    m->wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (ended)
        return false;  // it ended before its pages were listed
    kill(child.pid, SIGTERM);
    child.Wait(m);
    return true;
}

bool RunPdftoppm(const QString &pdf, int pages, int processes, Measure *m)
{
    QTemporaryDir out;
    std::vector<Child> children(size_t(std::min(processes, pages)));
    const auto start = Clock::now();
    const int n = int(children.size());
    for (int i = 0; i < n; ++i) {
        const int first = 1 + pages * i / n;
        const int last = pages * (i + 1) / n;
        if (!children[size_t(i)].Start({"pdftoppm", "-jpeg", "-jpegopt", "quality=76,progressive=y,optimize=y", "-r",
                                        "150", "-f", QString::number(first), "-l", QString::number(last), pdf,
                                        out.filePath("p")},
                                       Environment(out.path())))
            return false;
    }
    for (Child &c : children)
        c.Wait(m);
    m->wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int PageCount(const QString &pdf)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
    return doc ? doc->numPages() : 0;
}

// The first `count` cores of the process's mask.
cpu_set_t FirstCores(const cpu_set_t &all, int count)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0; c < CPU_SETSIZE && count > 0; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &set);
            --count;
        }
    return set;
}

bool Compare(const QString &program, const QString &pdf, int cores, int pairs)
{
    const int pages = PageCount(pdf);
    if (pages <= 0)
        return false;
    std::vector<double> iw, ic, im, pw, pc, pm;
    for (int i = 0; i < pairs; ++i) {
        Measure imp, ppm;
        if (!RunImport(program, pdf, pages, &imp) || !RunPdftoppm(pdf, pages, cores, &ppm)) {
            std::fprintf(stderr, "a run failed on %s\n", qPrintable(pdf));
            return false;
        }
        iw.push_back(imp.wallSeconds), ic.push_back(imp.cpuSeconds), im.push_back(imp.peakMiB);
        pw.push_back(ppm.wallSeconds), pc.push_back(ppm.cpuSeconds), pm.push_back(ppm.peakMiB);
    }
    const double w = Median(iw), c = Median(ic), mem = Median(im);
    const double pW = Median(pw), pC = Median(pc), pM = Median(pm);
    std::printf("| %-28s | %5d | %5d | %6.2f s %6.2f s %5.2fx | %6.2f s %6.2f s %5.2fx | %5.0f MiB %5.0f MiB %5.2fx |\n",
                qPrintable(QFileInfo(pdf).fileName()), pages, cores, w, pW, w / pW, c, pC, c / pC, mem, pM, mem / pM);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int pairs = 5;
    QStringList files;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--pairs" && i + 1 < args.size())
            pairs = std::max(1, args[++i].toInt());
        else
            files << args[i];
    }
    QTemporaryDir work;
    if (files.isEmpty()) {
        const QString book = QStringLiteral(QUILLORA_CORPUS_DIR "/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
        if (!QFile::exists(book)) {
            std::fprintf(stderr,
                         "The benchmark book %s is not there: it comes from the corpus folder beside the repository "
                         "(../shared/corpus). Name PDF files as arguments.\n",
                         qPrintable(book));
            return 2;
        }
        const QString five = work.filePath("GeoTopo-x5.pdf");
        QStringList qpdf{"--empty", "--pages"};
        for (int i = 0; i < 5; ++i)
            qpdf << book;
        qpdf << "--" << five;
        if (QProcess::execute("qpdf", qpdf) != 0) {
            std::fprintf(stderr, "qpdf could not make the 585-page book\n");
            return 2;
        }
        files << book << five;
    }

    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    const int allCores = CPU_COUNT(&all);
    const QString program = QStringLiteral(QUILLORA_BUILD_BIN_DIR "/quillora");
    std::printf("import (quillora FILE.pdf until pages.xml lists every page) beside pdftoppm -jpeg -jpegopt "
                "quality=76,progressive=y,optimize=y -r 150 split over as many processes as cores; medians of %d "
                "pairs\n\n",
                pairs);
    std::printf("| %-28s | pages | cores | wall: import, pdftoppm, ratio | CPU: import, pdftoppm, ratio | "
                "peak memory: import, pdftoppm, ratio |\n",
                "book");
    std::printf("|---|---|---|---|---|---|\n");
    bool ok = true;
    for (const int cores : {allCores, std::min(2, allCores)}) {
        const cpu_set_t set = FirstCores(all, cores);
        sched_setaffinity(0, sizeof set, &set);  // the children inherit it
        for (const QString &file : files)
            ok = Compare(program, file, cores, pairs) && ok;
        if (cores == 2 || allCores <= 2)
            break;
    }
    sched_setaffinity(0, sizeof all, &all);
    return ok ? 0 : 1;
}
