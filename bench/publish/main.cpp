// Publishing as a user gets it, beside a plain copy of the same book folder.
//
// The book is the 117-page corpus book imported by make-test-book (the
// program's importer and writers). Each pair of runs, alternating, publishes
// the book without mobile pictures and search pages into a fresh folder and
// copies the book folder with `cp -r`; the medians are printed with their
// ratio (the aim: publishing takes at most twice the copy). Then publishing
// with mobile pictures and search pages, and the mobile-picture stage alone
// on one thread and on every usable core (it should scale with the cores).
//
// Usage: bench_publish [--pairs N] [BOOK.pdf]
#include "book/BookConfig.h"
#include "book/BookDocument.h"
#include "common/AppPaths.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/UsableCores.h"
#include "publishing/MobileImages.h"
#include "publishing/PublishPipeline.h"
#include "publishing/PublishedDocuments.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Uses the steady clock, so a change to the system time during a run cannot distort the measured
// seconds.
double Seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes the values by copy, so sorting leaves the caller's list alone; for an even count it picks
// the upper middle (four values give the third smallest). Every caller passes at least one value.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Holds the state shared by all runs: the book folder (with trailing slash), its settings file,
// the temporary work folder and the page count; run numbers the output folders.
struct Bench
{
    QString book, settings, work;
    int pages = 0;
    int run = 0;

    // Seconds from each stage's start to the next, of the last run.
    std::vector<std::pair<int, double>> stages;

    TPublishResult Publish(bool mobile)
    {
        // The setting is rewritten on each call because runs alternate between publishing without
        // and with mobile pictures, and the pipeline reads it from this file.
        IniFile(settings).WriteBool("Settings", "GenerateSEFiles", mobile);
        TPublishOptions o;
        o.SourceFolder = book;
        // The pre-increment gives each run a fresh folder: the first call writes to pub1/, the
        // second to pub2/.
        o.OutputFolder = work + QString("/pub%1/").arg(++run);
        o.BookTitle = "GeoTopo";
        o.SettingsFile = settings;
        o.IncludeMobile = mobile;
        o.PageCount = pages;
        o.WorkFolder = work + "/offline-work/";
        TPublishHooks hooks;
        BookDocument state;
        state.SetProjectFolder(book);
        state.SetPageCount(pages);
        BookConfigContext context;
        context.ProjectFolder = book;
        context.TemplateFolder = ProgramFolder() + "template/";
        context.ProgramFolder = ProgramFolder();
        context.SettingsFile = settings;
        // The page size comes from the first page image's header; QImageReader gives an invalid
        // size when that file cannot be read.
        const QSize size = QImageReader(book + "content/pages/page1.jpg").size();
        context.PageWidth = size.width();
        context.PageHeight = size.height();
        context.BookTitle = o.BookTitle;
        // The hook captures state, context and size by reference; they are locals that outlive
        // pipeline.Run, which is the only place the hook is called.
        hooks.WriteDataDocuments = [&](const QString &out, QString *error) {
            return WritePublishedDocuments(state, context, size.width(), out, error);
        };
        TPublishPipeline pipeline(o, hooks, nullptr);
        // Clearing here keeps only the last run's stage times.
        stages.clear();
        auto last = std::chrono::steady_clock::now();
        int current = -1;
        // Each call closes the open stage with its elapsed time and opens the next: OnStage(0) at
        // 0 s and OnStage(1) at 2.5 s record (0, 2.5).
        const auto mark = [&](int next) {
            const auto now = std::chrono::steady_clock::now();
            if (current >= 0)
                stages.emplace_back(current, std::chrono::duration<double>(now - last).count());
            current = next;
            last = now;
        };
        pipeline.OnStage = [&](TPublishStage stage) { mark(int(stage)); };
        const TPublishResult result = pipeline.Run();
        // Passing -1 closes the final stage when Run returns without opening another.
        mark(-1);
        // Removing the output keeps the disk from filling over many runs.
        RemoveEntry(o.OutputFolder);
        return result;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Compile-time defaults apply only where the environment leaves the variables empty, so a
    // value set by the user wins; they must be set before the application object and ProgramFolder
    // read them.
    if (qEnvironmentVariableIsEmpty("QUILLORA_PROGRAM_FOLDER"))
        qputenv("QUILLORA_PROGRAM_FOLDER", QUILLORA_PROGRAM_FOLDER);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int pairs = 5;
    QString pdf = QStringLiteral(QUILLORA_CORPUS_DIR "/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf");
    const QStringList args = app.arguments().mid(1);
    // A non-number after --pairs gives 0, raised to 1; any other argument replaces the PDF, the
    // last one winning, and a trailing --pairs is taken as the PDF.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--pairs" && i + 1 < args.size())
            pairs = std::max(1, args[++i].toInt());
        else
            pdf = args[i];
    }
    if (!QFile::exists(pdf)) {
        std::fprintf(stderr, "The benchmark book %s is not there: it comes from the corpus folder beside the "
                             "repository (../shared/corpus). Name a PDF file as argument.\n", qPrintable(pdf));
        return 2;
    }
    QTemporaryDir work;
    Bench bench;
    bench.work = work.path();
    bench.book = work.filePath("book") + "/";
    bench.settings = work.filePath("book.qlp");
    QProcess maker;
    maker.start(QUILLORA_MAKE_TEST_BOOK, {"--out", bench.book, "--pdf", pdf});
    // make-test-book gets up to 600000 ms (ten minutes) to build the book folder.
    if (!maker.waitForFinished(600000) || maker.exitCode() != 0) {
        std::fprintf(stderr, "make-test-book failed: %s\n", maker.readAllStandardError().constData());
        return 2;
    }
    bench.pages = int(QDir(bench.book + "content/pages").entryList({"*.jpg"}, QDir::Files).size());
    std::printf("book: %s, %d pages, %d usable cores\n", qPrintable(pdf), bench.pages, UsableCores());

    std::vector<double> publish, copy;
    for (int i = 0; i < pairs; ++i) {
        const auto one = [&] {
            const TPublishResult r = bench.Publish(false);
            if (!r.Succeeded())
                std::fprintf(stderr, "publishing failed: %s %s\n", qPrintable(r.ErrorText),
                             qPrintable(r.Failures.join("; ")));
        };
        const QString target = work.filePath("copy");
        const auto cp = [&] { QProcess::execute("cp", {"-r", bench.book, target}); };
        // Alternating the order gives publishing and copying an equal share of cold and warm file
        // caches.
        if (i % 2 == 0) {
            publish.push_back(Seconds(one));
            copy.push_back(Seconds(cp));
        } else {
            copy.push_back(Seconds(cp));
            publish.push_back(Seconds(one));
        }
        // The copy is removed each pair because cp -r into an existing folder would nest the book
        // inside it.
        RemoveEntry(target);
    }
    const double p = Median(publish), c = Median(copy);
    std::printf("(a) publish without mobile pictures: %.3f s, cp -r of the book folder: %.3f s, ratio %.2f "
                "(aim: at most 2)\n", p, c, p / c);

    std::vector<double> full;
    // Half as many runs as pairs, at least one: five pairs give two runs.
    for (int i = 0; i < std::max(1, pairs / 2); ++i)
        full.push_back(Seconds([&] { bench.Publish(true); }));
    std::printf("(b) publish with mobile pictures and search pages: %.3f s\n", Median(full));
    // The names are looked up by the stage numbers the pipeline reports, so their order has to
    // follow TPublishStage.
    static const char *const names[] = {"copy", "documents", "search pages", "index.html", "videos",
                                        "mobile pictures", "offline", "e-books", "finish"};
    std::printf("    stages of the last run:");
    for (const auto &[stage, seconds] : bench.stages)
        std::printf(" %s %.3f s;", names[stage], seconds);
    std::printf("\n");
    for (int threads : {1, UsableCores()}) {
        std::vector<double> times;
        for (int i = 0; i < std::max(1, pairs / 2); ++i) {
            const QString target = work.filePath("medium");
            times.push_back(Seconds([&] {
                MakeMobileImages(bench.book + "content/design/", target, 768, threads, nullptr);
            }));
            // Each timed run starts without the previous run's output folder.
            RemoveEntry(target);
        }
        std::printf("    mobile pictures alone on %d thread%s: %.3f s\n", threads, threads == 1 ? "" : "s",
                    Median(times));
    }
    return 0;
}
