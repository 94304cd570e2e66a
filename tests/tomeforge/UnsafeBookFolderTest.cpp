// Book folders holding something other than plain files where the loader
// and its file cache expect them: named pipes, folders, links to elsewhere
// and huge files. The load must end, refuse the thing, and read, write or
// delete nothing outside the book.
#include "BookFolder.h"

#include "QZBookLoader.h"
#include "QZFileCache.h"
#include "QZLinuxPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace QZEPUB;
using namespace tomeforgetest;

namespace {

class BookLoaderUnsafeFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = freshFolder("book");
        m_outside = freshFolder("outside");
        setCurrentPlatform(&m_platform);
    }
    void TearDown() override { setCurrentPlatform(nullptr); }

    // Loads the book on another thread. A load stuck on a pipe fails the test
    // and is then freed by a writer opening and closing the pipe.
    bool loadWithoutWaiting(QZBookLoader &loader, const fs::path &pipe = fs::path())
    {
        auto load = std::async(std::launch::async, [&] { return loader.load(m_folder.c_str()); });
        if (load.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
            ADD_FAILURE() << "the load waits on " << pipe;
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close(writer);
        }
        return load.get();
    }

    QZLinuxPlatform m_platform;
    fs::path m_folder, m_outside;
};

enum class Stand { Pipe, Folder, LinkToOutsideFile };

struct DocumentCase
{
    const char *document;
    bool loads;
    std::string error; // the text before the document's path; "" when none is set
};

// Each document in turn is replaced by a pipe, a folder and a link to a valid
// copy of itself outside the book.
TEST_F(BookLoaderUnsafeFolderTest, DocumentThatIsNoPlainFileIsRefused)
{
    const DocumentCase cases[] = {
        {"bookinfo.xml", false, "load bookinfo error: "},
        {"hotlinks.xml", false, "load links error: "},
        {"contents.xml", false, "load contents.xml error: "},
        {"sounds.xml", true, "load sound error: "},
        {"search.xml", true, ""}, // only the page texts go
    };
    const struct {
        Stand stand;
        const char *why;
    } stands[] = {
        {Stand::Pipe, " is not a regular file"},
        {Stand::Folder, " is not a regular file"},
        {Stand::LinkToOutsideFile, " goes through a link"},
    };
    for (const auto &s : stands) {
        for (const DocumentCase &c : cases) {
            SCOPED_TRACE(std::string(c.document) + s.why);
            writeBook(m_folder);
            const fs::path document = m_folder / "data" / c.document;
            writeFile(m_outside / c.document, readFile(document));
            fs::remove(document);
            if (s.stand == Stand::Pipe)
                ASSERT_EQ(mkfifo(document.c_str(), 0600), 0);
            else if (s.stand == Stand::Folder)
                fs::create_directory(document);
            else
                fs::create_symlink(m_outside / c.document, document);

            QZBookLoader loader;
            EXPECT_EQ(loadWithoutWaiting(loader, document), c.loads);
            EXPECT_EQ(loader.errorText(), c.error.empty() ? "" : c.error + document.string() + s.why);
            if (loader.book()) {
                EXPECT_EQ(loader.book()->pages[0].text, c.document == std::string("search.xml") ? "" : "First page");
            }
        }
    }
}

TEST_F(BookLoaderUnsafeFolderTest, DataFolderLinkedToAnotherBookIsRefused)
{
    writeBook(m_outside);
    writeBook(m_folder);
    fs::remove_all(m_folder / "data");
    fs::create_directory_symlink(m_outside / "data", m_folder / "data");
    QZBookLoader loader;
    EXPECT_FALSE(loader.load(m_folder.c_str()));
    EXPECT_EQ(loader.errorText(), "load bookinfo error: " + (m_folder / "data").string() + " goes through a link");
}

// A part of the book (a media folder, a media file, the content folder) is a
// link to the same part of a folder outside, which also holds files named
// like the loader's cached copies. The name leading through the link counts
// as outside the book, and the outside folder is neither read for a copy, nor
// written, nor cleared.
TEST_F(BookLoaderUnsafeFolderTest, MediaReachedThroughALinkCountAsOutside)
{
    const struct {
        const char *linked;
        std::vector<const char *> files; // under the outside copy; none: the link is to a file
        bool loads;
        const char *error;
    } cases[] = {
        {"content/pages", {"page1.jpg"}, false, "source of page 1 is bad"},
        {"content", {"pages/page1.jpg", "audios/s.mp3"}, false, "source of page 1 is bad"},
        {"content/images", {"b\xC3\xA4r.png", "big.jpg", "qztemplatefile0.png"}, false,
         "load image action error, destination is bad"},
        {"content/audios", {"s.mp3", "click.mp3", "qztemplatefile1.mp3"}, false, "load audio action error, destination is bad"},
        {"content/audios/s.mp3", {}, false, "url of sound 1 is bad"},
        {"content/videos", {"v.mp4", "qztemplatefile2.mp4"}, true, ""}, // the video is dropped
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.linked);
        fs::remove_all(m_folder);
        fs::remove_all(m_outside);
        writeBook(m_folder);
        const fs::path inside = m_folder / c.linked, outside = m_outside / c.linked;
        fs::remove_all(inside);
        fs::create_directories(inside.parent_path());
        if (c.files.empty()) {
            writeFile(outside, "outside sound");
            fs::create_symlink(outside, inside);
        } else {
            for (const char *file : c.files)
                writeFile(outside / file, std::string("outside ") + file);
            fs::create_directory_symlink(outside, inside);
        }
        const auto before = folderContents(m_outside);
        {
            QZBookLoader loader;
            loader.setUseFileCache(true);
            EXPECT_EQ(loader.load(m_folder.c_str()), c.loads);
            EXPECT_EQ(loader.errorText(), c.error);
            if (loader.book()) {
                EXPECT_TRUE(loader.book()->pages[0].videos.empty());
            }
            EXPECT_EQ(folderContents(m_outside), before);
        }
        EXPECT_EQ(folderContents(m_outside), before);
    }
}

// The cache on its own, given names whose way leads through a link.
TEST_F(BookLoaderUnsafeFolderTest, FileCacheNeverCopiesThroughALink)
{
    const struct {
        const char *name;   // asked for
        const char *linked; // made a link to the same path under the outside folder
    } cases[] = {
        {"content/images/a.png", "content/images"},
        {"content/images/a.png", "content/images/a.png"},
        {"content/x/../images/a.png", "content/x"},
        {"content/images/a.png", "content"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " through " + c.linked);
        fs::remove_all(m_folder);
        fs::remove_all(m_outside);
        writeFile(m_folder / "content/images/a.png", "inside");
        fs::create_directories(m_folder / "content/x");
        writeFile(m_outside / "content/images/a.png", "outside");
        writeFile(m_outside / "content/images/qztemplatefile0.png", "not the cache's");
        fs::create_directories(m_outside / "content/x");
        fs::remove_all(m_folder / c.linked);
        fs::create_symlink(m_outside / c.linked, m_folder / c.linked);
        const auto outsideBefore = folderContents(m_outside);
        const auto insideBefore = folderContents(m_folder);
        {
            QZFileCache cache;
            cache.setFolder(m_folder.string());
            EXPECT_EQ(cache.cacheFile(c.name), "");
            EXPECT_EQ(folderContents(m_outside), outsideBefore);
            EXPECT_EQ(folderContents(m_folder), insideBefore);
        }
        EXPECT_EQ(folderContents(m_outside), outsideBefore);
    }
}

// Files named like copies that the cache did not make, or that took a copy's
// place after it was made, stay; so does anything a link leads to.
TEST_F(BookLoaderUnsafeFolderTest, FileCacheDeletesOnlyTheCopiesItMade)
{
    using Change = void (*)(const fs::path &book, const fs::path &outside);
    const struct {
        const char *label;
        Change afterCopy;
        const char *leftInImages; // what is left of content/images/qztemplatefile1.png
    } cases[] = {
        {"untouched", [](const fs::path &, const fs::path &) {}, nullptr},
        {"replacedByAnotherFile",
         [](const fs::path &book, const fs::path &) {
             writeFile(book / "other.png", "someone else's");
             fs::rename(book / "other.png", book / "content/images/qztemplatefile1.png");
         },
         "someone else's"},
        {"replacedByALink",
         [](const fs::path &book, const fs::path &outside) {
             fs::remove(book / "content/images/qztemplatefile1.png");
             fs::create_symlink(outside / "keep.png", book / "content/images/qztemplatefile1.png");
         },
         "keep"},
        {"folderReplacedByALink",
         [](const fs::path &book, const fs::path &outside) {
             fs::rename(book / "content/images", outside / "images");
             fs::create_directory_symlink(outside / "images", book / "content/images");
         },
         "inside"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(m_folder);
        fs::remove_all(m_outside);
        writeFile(m_folder / "content/images/a.png", "inside");
        writeFile(m_folder / "content/images/qztemplatefile0.png", "the user's");
        fs::create_symlink(m_outside / "keep.png", m_folder / "content/images/qztemplatefile2.png");
        writeFile(m_outside / "keep.png", "keep");

        QZFileCache cache;
        cache.setFolder(m_folder.string());
        // Taken names are passed over, a link among them too.
        EXPECT_EQ(cache.cacheFile("content/images/a.png"), "content/images/qztemplatefile1.png");
        EXPECT_EQ(cache.cacheFile("content/images/a.png"), "content/images/qztemplatefile3.png");
        EXPECT_EQ(readFile(m_folder / "content/images/qztemplatefile0.png"), "the user's");
        EXPECT_EQ(readFile(m_outside / "keep.png"), "keep");
        c.afterCopy(m_folder, m_outside);
        const auto outsideBefore = folderContents(m_outside);

        cache.clear();
        EXPECT_EQ(folderContents(m_outside), outsideBefore);
        const fs::path copy = m_folder / "content/images/qztemplatefile1.png";
        if (c.leftInImages) {
            EXPECT_EQ(readFile(copy), c.leftInImages);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
            EXPECT_FALSE(fs::exists(m_folder / "content/images/qztemplatefile3.png"));
            EXPECT_EQ(readFile(m_folder / "content/images/qztemplatefile0.png"), "the user's");
            EXPECT_TRUE(fs::is_symlink(m_folder / "content/images/qztemplatefile2.png"));
        }
    }
}

// A document padded (sparsely) to the bound still loads: the XML ends at the
// first zero byte. One byte more and it is refused unread, by name.
TEST_F(BookLoaderUnsafeFolderTest, DocumentAboveTheSizeBoundIsRefused)
{
    const struct {
        const char *document;
        std::uintmax_t size;
        bool loads;
        std::string error; // the text before the document's path; "" when none is set
        const char *firstPageText;
    } cases[] = {
        {"hotlinks.xml", MaxBookDocumentBytes, true, "", "First page"},
        {"hotlinks.xml", MaxBookDocumentBytes + 1, false, "load links error: ", ""},
        {"sounds.xml", MaxBookDocumentBytes + 1, true, "load sound error: ", "First page"},
        {"search.xml", MaxBookDocumentBytes + 1, true, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.document) + " of " + std::to_string(c.size) + " bytes");
        writeBook(m_folder);
        const fs::path document = m_folder / "data" / c.document;
        fs::resize_file(document, c.size);
        QZBookLoader loader;
        EXPECT_EQ(loader.load(m_folder.c_str()), c.loads);
        EXPECT_EQ(loader.errorText(), c.error.empty() ? "" : c.error + document.string() + " is larger than 64 MiB");
        if (loader.book()) {
            EXPECT_EQ(loader.book()->pages[0].text, c.firstPageText);
        }
    }
}

} // namespace
