// E-book exports whose temporary folder fills up: the failure says "No space
// left on device", whether a copy of the library's own or the MOBI converter
// ran out of room. A small tmpfs stands in for the full TMPDIR.
#include "ExportBook.h"
#include "SmallTmpfs.h"

#include "QZEpubExport.h"
#include "QZLinuxPlatform.h"
#include "QZMOBIExport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace QZEPUB;
using namespace tomeforgetest;

namespace {

// The bytes below folder.
uintmax_t folderBytes(const fs::path &folder)
{
    uintmax_t bytes = 0;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

// TMPDIR on a small tmpfs for the life of the object, and a platform that
// takes its temporary folder from there.
class FullTempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *old = getenv("TMPDIR");
        m_oldTemp = old ? old : "";
        m_book = freshFolder("book");
        writeExportBook(m_book);
    }
    void TearDown() override
    {
        setCurrentPlatform(nullptr);
        m_platform.reset();
        setenv("TMPDIR", m_oldTemp.c_str(), 1);
    }
    // Mounts a tmpfs of kilobytes as TMPDIR; false when that is not possible.
    bool useSmallTemp(int kilobytes)
    {
        m_disk = std::make_unique<SmallTmpfs>(kilobytes);
        if (!m_disk->Mounted())
            return false;
        setenv("TMPDIR", m_disk->Path().toLocal8Bit().constData(), 1);
        m_platform = std::make_unique<QZLinuxPlatform>();
        setCurrentPlatform(m_platform.get());
        return true;
    }

    std::string m_oldTemp;
    fs::path m_book;
    std::unique_ptr<SmallTmpfs> m_disk;
    std::unique_ptr<QZLinuxPlatform> m_platform;
};

TEST_F(FullTempFolderTest, FixedEpubSaysThereIsNoSpaceForAPage)
{
    // Room for the template's copy, not for a page picture of 3 MB.
    const fs::path templates = fs::path(QUILLORA_PROGRAM_FOLDER) / "epubTemplate";
    {
        std::ofstream page(m_book / "content/pages/page2.jpg", std::ios::binary | std::ios::app);
        page << std::string(3 << 20, '\0');
    }
    if (!useSmallTemp(int(folderBytes(templates / "FixedlayoutTemplate") / 1024) + 1024))
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    std::string error;
    ASSERT_FALSE(runExport<QZEpubExport>(m_book, templates, freshFolder("out") / "book.epub", &error));
    EXPECT_EQ(error.rfind("copy pages file error: can not copy " + (m_book / "content/pages/page2.jpg").string() + " to ", 0), 0u)
        << error;
    EXPECT_EQ(error.substr(error.size() - std::strlen(std::strerror(ENOSPC))), std::strerror(ENOSPC)) << error;
}

// The converter's word on a full disk is found in its messages, or, when it
// says nothing, in the disk it left full; a converter failing for another
// reason is not said to have met a full disk.
TEST_F(FullTempFolderTest, MobiSaysWhenTheConverterRanOutOfRoom)
{
    const struct
    {
        const char *name;
        const char *converter;  // the stand-in's work before it ends with 1
        bool full;
    } cases[] = {
        {"says so and cleans up", "cat /dev/zero > \"$TMPDIR/fill\"; rm -f \"$TMPDIR/fill\"\n", true},
        {"says nothing, disk left full", "cat /dev/zero > \"$TMPDIR/fill\" 2>/dev/null\n", true},
        {"fails with room left", "echo 'unsupported picture' >&2\n", false},
    };
    if (!useSmallTemp(4096))
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root)";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = freshFolder("mobitemplates");
        fs::copy(fs::path(QUILLORA_PROGRAM_FOLDER) / "mobiTemplate/FixedTemplate", root / "FixedTemplate",
                 fs::copy_options::recursive);
        writeFile(root / "kindlegen", std::string("#!/bin/sh\n") + c.converter + "exit 1\n");
        fs::permissions(root / "kindlegen", fs::perms::owner_all);
        std::string error;
        ASSERT_FALSE(runExport<QZMOBIExport>(m_book, root, freshFolder("out") / "book.mobi", &error));
        const std::string said = std::string("the converter ended with 1") + (c.full ? ": " : "") +
                                 (c.full ? std::strerror(ENOSPC) : "") + " (see ";
        EXPECT_NE(error.find(said), std::string::npos) << error;
        EXPECT_EQ(error.find(std::strerror(ENOSPC)) != std::string::npos, c.full) << error;
    }
}

} // namespace
