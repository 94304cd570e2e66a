// The library's C boundary, loaded with dlopen as the authoring program loads
// it: results, failure texts, progress calls, the log switch, one export at a
// time, and fresh state with each load.
#include "BookFolder.h"
#include "PdfFixtures.h"
#include "privatefolders.h"

#include "common/PrivateRunFolders.h"

#include "tomeforge.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace tomeforgetest;

namespace {

// One load of the library; unloaded again at the end of the scope.
class Library
{
public:
    Library()
    {
        m_handle = dlopen(TOMEFORGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle)
            return;
        epub = reinterpret_cast<TomeforgeEpubExportFn>(dlsym(m_handle, "epub_export"));
        mobi = reinterpret_cast<TomeforgeMobiExportFn>(dlsym(m_handle, "mobi_export"));
        textbase = reinterpret_cast<TomeforgeTextbaseExportFn>(dlsym(m_handle, "textbase_export"));
        error = reinterpret_cast<TomeforgeGetErrorMessageFn>(dlsym(m_handle, "getErrorMessage"));
    }
    ~Library()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    bool ok() const { return m_handle && epub && mobi && textbase && error; }
    std::string errorText() const { return error(); }

    TomeforgeEpubExportFn epub = nullptr;
    TomeforgeMobiExportFn mobi = nullptr;
    TomeforgeTextbaseExportFn textbase = nullptr;
    TomeforgeGetErrorMessageFn error = nullptr;

private:
    void *m_handle = nullptr;
};

// Collects the positions the library reports.
struct ProgressLog
{
    static void record(void *context, int position) { static_cast<ProgressLog *>(context)->positions.push_back(position); }
    intptr_t target() { return reinterpret_cast<intptr_t>(&progress); }

    std::vector<int> positions;
    TomeforgeProgress progress {&ProgressLog::record, this, nullptr};
};

class ExportFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unsetenv("TOMEFORGE_LOG");
        m_book = freshFolder("published");
        writeBook(m_book);
        // The text-based export reads its PDF before its first step.
        ASSERT_TRUE(pdffixture::MakeCairoPdf(QString::fromStdString((m_book / "source.pdf").string()), {{200, 300}}));
        m_templates = freshFolder("templates");
        m_output = freshFolder("out");
        m_log = fs::path(std::getenv("XDG_DATA_HOME")) / "Quillora/qzebook.log";
        fs::remove(m_log);
    }
    void TearDown() override { unsetenv("TOMEFORGE_LOG"); }

public:
    int epub(Library &library, int type, intptr_t progress = 0)
    {
        return library.epub(type, m_book.c_str(), m_templates.c_str(), (m_output / "book.epub").c_str(), progress);
    }
    int mobi(Library &library, const fs::path &book, intptr_t progress = 0)
    {
        return library.mobi(7, book.c_str(), m_templates.c_str(), (m_output / "book.mobi").c_str(), progress);
    }
    int textbase(Library &library, int type, intptr_t progress = 0)
    {
        return library.textbase(type, (m_book / "source.pdf").c_str(), "s3cret-owner", m_book.c_str(), m_templates.c_str(),
                                m_templates.c_str(), (m_output / "t.epub").c_str(), (m_output / "t.mobi").c_str(), progress);
    }
    std::string log() const { return readFile(m_log); }

    fs::path m_book, m_templates, m_output, m_log;
};

TEST_F(ExportFrameTest, LoadsWithItsFourExports)
{
    Library library;
    ASSERT_TRUE(library.ok()) << dlerror();
    EXPECT_STREQ(library.error(), ""); // before any export: empty, never null
}

TEST_F(ExportFrameTest, FailureTextsComeFromTheExporter)
{
    Library library;
    ASSERT_TRUE(library.ok());
    const fs::path missing = m_book / "nothing";
    EXPECT_EQ(mobi(library, missing), 0);
    EXPECT_EQ(library.errorText(), "load bookinfo error: " + (missing / "data/bookinfo.xml").string());

    EXPECT_EQ(mobi(library, m_book), 0);
    // The templates folder of the test is empty.
    EXPECT_EQ(library.errorText(), "copy mobi template error");
    EXPECT_EQ(epub(library, 1), 0);
    EXPECT_EQ(library.errorText(), "copy epub template error");
    EXPECT_EQ(textbase(library, TextBaseEPUB), 0);
    EXPECT_EQ(library.errorText(), "copy epub template error"); // the template folder is empty

    // A call without its book names what it lacks.
    EXPECT_EQ(library.epub(1, nullptr, m_templates.c_str(), "x.epub", 0), 0);
    EXPECT_EQ(library.errorText(), "no bookFolder given");
}

// Calls that cannot be an export fail at once, naming the argument: no
// progress call, no file, and a later failure's text replaces theirs.
TEST_F(ExportFrameTest, CallsWithoutATextOrWithAnUnknownTypeAreRefusedNamingIt)
{
    Library library;
    ASSERT_TRUE(library.ok());
    const std::string book = m_book.string(), templates = m_templates.string(), out = (m_output / "x.epub").string();
    const char *const b = book.c_str();
    const char *const t = templates.c_str();
    const char *const o = out.c_str();
    const struct
    {
        const char *what;
        TomeforgeEpubExportFn call;
        int type;
        const char *book, *templates, *output;
        const char *text;
    } cases[] = {
        {"EPUB without a book", library.epub, 1, nullptr, t, o, "no bookFolder given"},
        {"EPUB without templates", library.epub, 1, b, nullptr, o, "no templateRoot given"},
        {"EPUB without an output", library.epub, 1, b, t, nullptr, "no outputFile given"},
        {"EPUB without any", library.epub, 1, nullptr, nullptr, nullptr, "no bookFolder given"},
        {"EPUB of type 99", library.epub, 99, b, t, o, "unknown export type 99"},
        {"EPUB of type -1", library.epub, -1, b, t, o, "unknown export type -1"},
        {"EPUB of type 6", library.epub, 6, b, t, o, "unknown export type 6"},
        {"MOBI without a book", library.mobi, 1, nullptr, t, o, "no bookFolder given"},
        {"MOBI without templates", library.mobi, 1, b, nullptr, o, "no templateRoot given"},
        {"MOBI without an output", library.mobi, 1, b, t, nullptr, "no outputFile given"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ProgressLog progress;
        EXPECT_EQ(c.call(c.type, c.book, c.templates, c.output, progress.target()), 0);
        EXPECT_EQ(library.errorText(), c.text);
        EXPECT_TRUE(progress.positions.empty());
        EXPECT_FALSE(fs::exists(m_output / "x.epub"));
    }
    // The edges of the types the EPUB export takes: on to the missing template.
    for (int type : {0, 5}) {
        EXPECT_EQ(library.epub(type, b, t, o, 0), 0);
        EXPECT_EQ(library.errorText(), "copy epub template error") << type;
    }
}

// The work folder's parent and the run's folder go with each export, made or
// failed, once nothing is left in them; the run's own files keep them, and
// another run's folder is never touched.
TEST_F(ExportFrameTest, NoEmptyTemporaryFolderIsLeftBehind)
{
    Library library;
    ASSERT_TRUE(library.ok());
    const fs::path run = runFolderPath(PrivateTempFolder());
    const fs::path temp = run / "qzebook";
    EXPECT_EQ(mobi(library, m_book), 0);
    EXPECT_FALSE(fs::exists(run));
    EXPECT_EQ(epub(library, 1), 0);
    EXPECT_FALSE(fs::exists(run));

    const fs::path other = fs::path(PrivateTempFolder()) / ("run-" + std::to_string(getppid()));
    const fs::path running = other / ("qzebook/epub_Other." + std::to_string(getppid()) + "-abcdef");
    writeFile(running / "OEBPS/page01.xhtml", "theirs");
    writeFile(run / "quillora/temp0.pdf", "ours");
    EXPECT_EQ(epub(library, 1), 0);
    EXPECT_EQ(readFile(running / "OEBPS/page01.xhtml"), "theirs");
    EXPECT_EQ(readFile(run / "quillora/temp0.pdf"), "ours");
    EXPECT_FALSE(fs::exists(temp));
    fs::remove_all(other);
    fs::remove_all(run);
}

TEST_F(ExportFrameTest, EpubSendsItsFirstStepWhateverTheTypePassed)
{
    Library library;
    ASSERT_TRUE(library.ok());
    for (int type : {0, 1, 2, 5}) {
        ProgressLog progress;
        EXPECT_EQ(epub(library, type, progress.target()), 0);
        EXPECT_EQ(progress.positions, std::vector<int>({8, 16})) << type; // 2 of 12 steps: no template
        EXPECT_EQ(library.errorText(), "copy epub template error");
    }
}

TEST_F(ExportFrameTest, ProgressCallsFollowTheSteps)
{
    Library library;
    ASSERT_TRUE(library.ok());
    ProgressLog text, mobiProgress, failed;
    EXPECT_EQ(textbase(library, TextBaseEPUBAndMOBI, text.target()), 0);
    EXPECT_EQ(text.positions, std::vector<int>({14, 28})); // 2 of 7 steps, then the template is missing
    // The MOBI export loads the book before its first step (of 3 pages + 10).
    EXPECT_EQ(mobi(library, m_book, mobiProgress.target()), 0);
    EXPECT_EQ(mobiProgress.positions, std::vector<int>({7}));
    // A failed load stops at its step; no target, no calls, same result.
    writeBook(m_book, {{"bookinfo.xml", "<bookinfo/>"}});
    EXPECT_EQ(epub(library, 1, failed.target()), 0);
    EXPECT_EQ(failed.positions, std::vector<int>({8}));
    EXPECT_EQ(library.errorText(), "can not find book title");
    EXPECT_EQ(epub(library, 1, 0), 0);
    EXPECT_EQ(library.errorText(), "can not find book title");
}

TEST_F(ExportFrameTest, MobiCacheCopiesAreGoneAfterTheCall)
{
    Library library;
    ASSERT_TRUE(library.ok());
    EXPECT_EQ(mobi(library, m_book), 0);
    for (const auto &entry : fs::recursive_directory_iterator(m_book))
        EXPECT_EQ(entry.path().filename().string().find("qztemplatefile"), std::string::npos) << entry.path();
}

// A media folder that is a link to elsewhere: the export fails with the
// loader's text and the folder it leads to is neither written nor cleared.
TEST_F(ExportFrameTest, MobiLeavesAFolderReachedThroughALinkAlone)
{
    Library library;
    ASSERT_TRUE(library.ok());
    writeBook(m_book, {{"hotlinks.xml", "<hotlinks/>"}});
    const fs::path outside = freshFolder("outside");
    writeFile(outside / "b\xC3\xA4r.png", "outside picture");
    writeFile(outside / "qztemplatefile0.png", "not the cache's");
    fs::remove_all(m_book / "content/images");
    fs::create_directory_symlink(outside, m_book / "content/images");
    const auto before = folderContents(outside);
    EXPECT_EQ(mobi(library, m_book), 0);
    EXPECT_EQ(library.errorText(), "image of button 1 is bad");
    EXPECT_EQ(folderContents(outside), before);
}

TEST_F(ExportFrameTest, LogIsWrittenWhenTheEnvironmentAsksAndStaysOnForTheLoad)
{
    {
        Library library;
        ASSERT_TRUE(library.ok());
        EXPECT_EQ(epub(library, 5), 0);
        EXPECT_FALSE(fs::exists(m_log));

        setenv("TOMEFORGE_LOG", "1", 1);
        EXPECT_EQ(epub(library, 5), 0);
        const std::string first = log();
        EXPECT_EQ(first.find("Epub export: "), std::string::npos); // logged before the switch went on
        EXPECT_NE(first.find("load book from: " + m_book.string()), std::string::npos);
        EXPECT_NE(first.find("copy epub template error"), std::string::npos);

        unsetenv("TOMEFORGE_LOG");
        EXPECT_EQ(epub(library, 5), 0);
        EXPECT_NE(log().find("Epub export: 5, " + (m_output / "book.epub").string()), std::string::npos);
    }
    // A new load starts with the switch off again.
    fs::remove(m_log);
    Library again;
    ASSERT_TRUE(again.ok());
    EXPECT_STREQ(again.error(), "");
    EXPECT_EQ(epub(again, 1), 0);
    EXPECT_FALSE(fs::exists(m_log));
}

TEST_F(ExportFrameTest, TextBasedExportAlwaysLogsButNeverThePassword)
{
    Library library;
    ASSERT_TRUE(library.ok());
    EXPECT_EQ(textbase(library, TextBaseEPUB), 0);
    const std::string first = log();
    EXPECT_NE(first.find("begin export text base epub: " + (m_book / "source.pdf").string()), std::string::npos);
    EXPECT_EQ(first.find("start text base export"), std::string::npos); // written before the switch went on

    EXPECT_EQ(textbase(library, TextBaseMOBI), 0);
    const std::string second = log();
    EXPECT_NE(second.find("start text base export: 1, " + (m_book / "source.pdf").string() + ", " + m_book.string()),
              std::string::npos);
    EXPECT_EQ(second.find("s3cret-owner"), std::string::npos);
}

// An export started from inside another's progress callback would share its
// state: it is refused, and the running export goes on to its own result.
TEST_F(ExportFrameTest, ExportFromInsideAnExportIsRefused)
{
    Library library;
    ASSERT_TRUE(library.ok());
    struct Nested
    {
        ExportFrameTest *test;
        Library *library;
        int result;
        std::string text;
    } nested {this, &library, -1, ""};
    TomeforgeProgress progress {[](void *context, int) {
                                    auto *n = static_cast<Nested *>(context);
                                    n->result = n->test->mobi(*n->library, n->test->m_book);
                                    n->text = n->library->errorText();
                                },
                                &nested, nullptr};
    EXPECT_EQ(epub(library, 1, reinterpret_cast<intptr_t>(&progress)), 0);
    EXPECT_EQ(nested.result, 0);
    EXPECT_EQ(nested.text, "another export is running");
    EXPECT_EQ(library.errorText(), "copy epub template error");
}

// Exports from two threads run one after the other: their progress calls never overlap.
TEST_F(ExportFrameTest, ExportsFromTwoThreadsTakeTurns)
{
    Library library;
    ASSERT_TRUE(library.ok());
    struct Shared
    {
        std::atomic<int> inside {0};
        std::atomic<bool> overlapped {false};
        std::atomic<int> calls {0};
    } shared;
    TomeforgeProgress progress {[](void *context, int) {
                                    auto *s = static_cast<Shared *>(context);
                                    if (s->inside.fetch_add(1) != 0)
                                        s->overlapped = true;
                                    // Stay a moment so that an overlap would be seen.
                                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                    s->inside.fetch_sub(1);
                                    s->calls.fetch_add(1);
                                },
                                &shared, nullptr};
    const intptr_t target = reinterpret_cast<intptr_t>(&progress);
    std::vector<int> results(8, -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { results[i] = i % 2 ? epub(library, 1, target) : textbase(library, 2, target); });
    for (std::thread &t : threads)
        t.join();
    EXPECT_FALSE(shared.overlapped);
    EXPECT_EQ(shared.calls, 4 * 2 + 4 * 2); // the EPUB exports stop at their second step, the text-based ones too
    EXPECT_EQ(results, std::vector<int>(8, 0));
}

} // namespace
