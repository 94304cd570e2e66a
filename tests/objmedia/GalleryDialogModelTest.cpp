/*
 * Tests the model behind the gallery dialog. Settings round-trip through an INI section and come
 * back as defaults when the file is missing. An editable list of rows tracks a focused row and
 * converts to and from a TGalleryInfo record. A check validates the rows before OK. Preview
 * collages are written to and removed from the temporary assets folder. Messages raised by the
 * checks are collected by FakePrompter.
 */
#include "pages/GalleryDialogModel.h"

#include "FakePrompter.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Lists the file names in row order, so that each edit is checked by order alone.
std::vector<QString> Names(const TGalleryRows &rows)
{
    std::vector<QString> names;
    for (const TGalleryRow &r : rows.Rows)
        names.push_back(r.FileName);
    return names;
}

// Returns an empty string if the save fails, so a failed fixture shows up as a missing-file check.
QString GreenPicture(const QTemporaryDir &dir, const QString &name)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

} // namespace

// The file does not exist yet, so the first loads return defaults, with Duration 3 and
// ShowControlBar true.
TEST(GallerySettings, RoundTripWithDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("program.ini");
    EXPECT_EQ(LoadGallerySettings(ini), TGallerySettings{});
    EXPECT_EQ(LoadGallerySettings(ini).Duration, 3);
    EXPECT_TRUE(LoadGallerySettings(ini).ShowControlBar);
    // The fields, in order, are Duration, BackgroundColor, ShowControlBar and ShowBackground,
    // matching the key order that ReadSection returns below.
    const TGallerySettings changed{7, 0x00FF8040, false, true};
    ASSERT_TRUE(SaveGallerySettings(ini, changed));
    EXPECT_EQ(LoadGallerySettings(ini), changed);
    // Booleans as "1" / "0", ShowBackground last.
    EXPECT_EQ(IniFile(ini).ReadSection("GallerySettings"),
              (QStringList{"Duration", "BackgroundColor", "ShowControlBar", "ShowBackground"}));
    EXPECT_EQ(IniFile(ini).ReadString("GallerySettings", "ShowControlBar", ""), "0");
}

// AddFiles inserts after the focused row in the given order and focuses the last file added. Into
// an empty list, "a", "b" leave the focus on row 1. MoveUp and MoveDown swap the focused row with
// its neighbour and carry the focus along, or do nothing at the ends. Deleting the last row moves
// the focus to the new last row, 2. ReplaceFile changes only the focused row's file.
TEST(GalleryRows, AddMoveAndDeleteKeepTheFocusedRow)
{
    TGalleryRows rows;
    rows.AddFiles({"a", "b"});
    EXPECT_EQ(Names(rows), (std::vector<QString>{"a", "b"}));
    EXPECT_EQ(rows.Focused, 1);
    rows.Focused = 0;
    rows.AddFiles({"c", "d"});  // after the focused row, in the chosen order
    EXPECT_EQ(Names(rows), (std::vector<QString>{"a", "c", "d", "b"}));
    EXPECT_EQ(rows.Focused, 2);
    rows.MoveUp();
    EXPECT_EQ(Names(rows), (std::vector<QString>{"a", "d", "c", "b"}));
    EXPECT_EQ(rows.Focused, 1);
    rows.Focused = 3;
    rows.MoveDown();  // the last row stays
    EXPECT_EQ(Names(rows), (std::vector<QString>{"a", "d", "c", "b"}));
    rows.Focused = 0;
    rows.MoveUp();    // so does the first
    rows.MoveDown();
    EXPECT_EQ(Names(rows), (std::vector<QString>{"d", "a", "c", "b"}));
    rows.Focused = 3;
    rows.DeleteFocused();
    EXPECT_EQ(Names(rows), (std::vector<QString>{"d", "a", "c"}));
    EXPECT_EQ(rows.Focused, 2);
    rows.ReplaceFile("e");
    EXPECT_EQ(Names(rows), (std::vector<QString>{"d", "a", "e"}));
}

// Row i pairs ImageFileName[i] with ImageURL[i], and an empty address is kept as a row value.
TEST(GalleryRows, RecordRoundTripPairsFilesWithAddresses)
{
    TGalleryInfo gallery;
    gallery.ImageFileName = {"/p/1.jpg", "/p/2.jpg"};
    gallery.ImageURL = {"http://one", ""};
    gallery.Duration = 7;
    TGalleryRows rows = TGalleryRows::Of(gallery);
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Rows[0], (TGalleryRow{"/p/1.jpg", "http://one"}));
    EXPECT_EQ(GallerySettingsOf(gallery).Duration, 7);  // the gallery's own, not the remembered 3

    // Of leaves the focus on row 0, which is why MoveDown swaps the first two rows here.
    rows.MoveDown();
    TGalleryInfo filled;
    // FillGalleryRecord writes the files and addresses in the rows' current order and takes the
    // settings from its third argument.
    FillGalleryRecord(filled, rows, {9, 255, false, true});
    EXPECT_EQ(filled.ImageFileName, (QStringList{"/p/2.jpg", "/p/1.jpg"}));
    EXPECT_EQ(filled.ImageURL, (QStringList{"", "http://one"}));
    EXPECT_EQ(GallerySettingsOf(filled), (TGallerySettings{9, 255, false, true}));
}

// An empty list fails with "There is not any file to save!". A missing first file fails with the
// not-found message. Once the existing picture is moved first, the check passes even though the
// missing file is still in the list, so only the first row's file is checked.
TEST(GalleryRows, OkNeedsRowsAndAFirstPicture)
{
    QTemporaryDir dir;
    FakePrompter fake;
    TGalleryRows rows;
    EXPECT_FALSE(CheckGalleryRows(rows));
    rows.AddFiles({dir.filePath("gone.jpg"), GreenPicture(dir, "there.png")});
    EXPECT_FALSE(CheckGalleryRows(rows));
    rows.Focused = 0;
    rows.MoveDown();
    EXPECT_TRUE(CheckGalleryRows(rows));
    ASSERT_EQ(fake.messages.size(), 2);
    EXPECT_EQ(fake.messages[0].text, "There is not any file to save!");
    EXPECT_EQ(fake.messages[1].text, "This File is not found!\r\n\r\n" + dir.filePath("gone.jpg"));
}

// Each call must produce a new file name, so one preview cannot overwrite another.
TEST(GalleryPreview, EachOkWritesACollageOfItsOwnInThePrivateTemporaryFolder)
{
    QTemporaryDir dir;
    const QString picture = GreenPicture(dir, "one.png");
    QString error;
    // The mask is set to 022 only for the first write, so the expected 0644 below does not depend
    // on the mask of the process running the test. It is restored before the second write.
    const mode_t kept = ::umask(022);
    const QString first = WriteGalleryPreview({picture}, &error);
    ::umask(kept);
    const QString second = WriteGalleryPreview({picture}, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(GetTempFolder() + "assets/gallerythumb-"));
    EXPECT_EQ(QImage(first).size(), QSize(480, 360));
    // The book and its publications take the collage over: no private file.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &st), 0);
    // Only the permission bits are compared; st_mode also holds the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    const QStringList before = QDir(GetTempFolder() + "assets").entryList(QDir::Files);
    // A preview whose only picture is missing returns an empty path and leaves the assets folder's
    // file list exactly as it was.
    EXPECT_TRUE(WriteGalleryPreview({dir.filePath("gone.png")}, &error).isEmpty());
    EXPECT_EQ(QDir(GetTempFolder() + "assets").entryList(QDir::Files), before);  // nothing left behind

    // Once the book has its copies the collages go, and their folder with the last.
    RemoveGalleryPreview(first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    // Removing the last remaining preview also removes the assets folder itself.
    RemoveGalleryPreview(second);
    EXPECT_FALSE(QFileInfo::exists(GetTempFolder() + "assets"));
}
