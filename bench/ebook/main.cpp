// The fixed-layout EPUB export as the authoring program runs it (the library
// loaded with dlopen), beside `zip -0 -r` of the same published book folder.
//
// The book is the 117-page corpus book imported and published by
// make-test-book. Each pair of runs, alternating, exports the EPUB in a child
// process of its own and zips the folder (stored, like the EPUB); the medians
// of the wall time and the peak resident memory of each child are printed.
//
// Usage: bench_ebook [--pairs N] [BOOK.pdf]
#include "tomeforge.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

struct Run
{
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
};

// Runs the program with its arguments (no shell), output to /dev/null.
Run runChild(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The child's part: one EPUB export through the library's C boundary.
int exportEpub(const char *book, const char *output)
{
    void *library = dlopen(TOMEFORGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    const auto epub = reinterpret_cast<TomeforgeEpubExportFn>(dlsym(library, "epub_export"));
    const auto error = reinterpret_cast<TomeforgeGetErrorMessageFn>(dlsym(library, "getErrorMessage"));
    const std::string templates = std::string(QUILLORA_PROGRAM_FOLDER) + "/epubTemplate";
    if (epub(FixedLayoutEPUB, book, templates.c_str(), output, 0) != 1) {
        std::fprintf(stderr, "export failed: %s\n", error());
        return 1;
    }
    return 0;
}

template <typename Get>
double median(const std::vector<Run> &runs, Get get)
{
    std::vector<double> values;
    for (const Run &r : runs)
        values.push_back(get(r));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--export")
        return exportEpub(argv[2], argv[3]);
    int pairs = 5;
    std::string pdf = QUILLORA_CORPUS_DIR "/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--pairs" && i + 1 < argc)
            pairs = std::max(1, std::atoi(argv[++i]));
        else
            pdf = argv[i];
    }
    if (!fs::exists(pdf)) {
        std::fprintf(stderr, "The benchmark book %s is not there: it comes from the corpus folder beside the "
                             "repository (../shared/corpus). Name a PDF file as argument.\n", pdf.c_str());
        return 2;
    }
    // A fresh folder of its own: a fixed name in the shared temporary folder
    // could be another user's, or a link to one.
    std::string fresh = (fs::temp_directory_path() / "bench-ebook-XXXXXX").string();
    if (!mkdtemp(fresh.data())) {
        std::perror("bench-ebook: mkdtemp");
        return 2;
    }
    const fs::path work = fresh;
    const std::string book = (work / "book").string() + "/";
    const std::string published = (work / "published").string() + "/";
    const Run made = runChild({QUILLORA_MAKE_TEST_BOOK, "--out", book, "--pdf", pdf, "--publish", published});
    if (made.status != 0) {
        std::fprintf(stderr, "make-test-book failed\n");
        return 2;
    }
    std::size_t pages = 0;
    for (const auto &entry : fs::directory_iterator(published + "content/pages"))
        pages += entry.path().extension() == ".jpg";
    std::printf("book: %s, %zu pages published\n", pdf.c_str(), pages);

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string epub = (work / "book.epub").string();
    const std::string zip = (work / "book.zip").string();
    std::vector<Run> exports, zips;
    for (int i = 0; i < pairs; ++i) {
        const auto one = [&] {
            exports.push_back(runChild({self, "--export", published, epub}));
            if (exports.back().status != 0)
                std::fprintf(stderr, "the export failed\n");
        };
        const auto zipped = [&] {
            fs::remove(zip);
            zips.push_back(runChild({"/usr/bin/zip", "-0", "-r", "-q", zip, "."}));
        };
        // zip works in the published folder, as the export reads it.
        const fs::path here = fs::current_path();
        fs::current_path(published);
        if (i % 2 == 0) {
            one();
            zipped();
        } else {
            zipped();
            one();
        }
        fs::current_path(here);
    }
    const auto seconds = [](const Run &r) { return r.seconds; };
    const auto peak = [](const Run &r) { return double(r.peakKiB) / 1024; };
    std::printf("fixed EPUB export: %.3f s, peak %.1f MiB, %.1f MiB written\n", median(exports, seconds),
                median(exports, peak), double(fs::file_size(epub)) / (1 << 20));
    std::printf("zip -0 -r:         %.3f s, peak %.1f MiB, %.1f MiB written\n", median(zips, seconds), median(zips, peak),
                double(fs::file_size(zip)) / (1 << 20));
    std::printf("ratio of times: %.2f\n", median(exports, seconds) / median(zips, seconds));
    fs::remove_all(work);
    return 0;
}
