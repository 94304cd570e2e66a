#include "common/Formats.h"
#include "pages/MediaFileFilters.h"
#include "pages/MediaSourceFields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

TEST(MediaFileFilters, ExtensionsAreComparedWhole)
{
    struct Case { const char *file; bool picture; bool music; };
    const Case cases[] = {
        {"/p/photo.jpg", true, false},
        {"/p/PHOTO.JPG", true, false},       // any case
        {"/p/anim.swf", true, false},
        {"/p/x.s", false, false},            // a part of ".swf" is no extension of the filter
        {"/p/x.jp", false, false},
        {"/p/noextension", false, false},
        {"/p/archive.jpg.zip", false, false},
        {"/p/song.MP3", false, true},
        {"/p/song.wav", false, true},
        {"/p/song.mp", false, false},
        {"/p/notes.txt", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HasFilterExtension(c.file, ImageDialogFilter()), c.picture) << c.file;
        EXPECT_EQ(HasFilterExtension(c.file, MediaDialogFilter(TBookMediaKind::Audio)), c.music) << c.file;
    }
}

TEST(MediaFileFilters, GalleryFilterLeavesOutSwfAndVideoPatternsReadAsTheDialogMatches)
{
    EXPECT_EQ(GalleryImageFilter(),
              "Image Files (*.jpg;*.jpeg;*.gif;*.png;*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.bmp|All files|*.*");
    // "*mpg" in the video filter matches as "*.mpg" does.
    EXPECT_TRUE(FilterExtensions(MediaDialogFilter(TBookMediaKind::Video)).contains(".mpg"));
    EXPECT_TRUE(FilterExtensions(MediaDialogFilter(TBookMediaKind::Video)).contains(".dvr-ms"));
    EXPECT_FALSE(FilterExtensions(MediaDialogFilter(TBookMediaKind::Video)).contains(".*"));
}

// The picker shows the patterns as file dialogs do, and the dialog it opens
// still lists a file whose extension is written in capitals.
TEST(MediaFileFilters, PickerShowsPlainPatternsThatMatchAnyCase)
{
    EXPECT_EQ(PickerFilter(ImageDialogFilter()),
              "Image Files (*.swf *.jpg *.jpeg *.gif *.png *.bmp);;All files (*)");
    EXPECT_EQ(PickerFilter(MediaDialogFilter(TBookMediaKind::Audio)),
              "Music files (*.mp3 *.wma *.m4a *.ac3 *.aac *.ogg *.wav)");
    const QString video = PickerFilter(MediaDialogFilter(TBookMediaKind::Video));
    EXPECT_TRUE(video.startsWith("Video files (*.m2ts *.mts *.m2t *.avi ")) << video.toStdString();
    EXPECT_FALSE(video.contains('[')) << video.toStdString();
    EXPECT_FALSE(video.contains(';' + QString("*"))) << video.toStdString();

    QTemporaryDir dir;
    for (const char *name : {"SONG.MP3", "tone.Wav", "notes.txt"})
        ASSERT_TRUE(WriteBytesFile(dir.filePath(name), "x"));
    QFileDialog dialog(nullptr, QString(), dir.path(), PickerFilter(MediaDialogFilter(TBookMediaKind::Audio)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.show();
    const QModelIndex root = model->index(dir.path());
    if (model->rowCount(root) == 0)
        ASSERT_TRUE(loaded.wait(5000));
    QStringList shown;
    QSortFilterProxyModel *proxy = dialog.findChild<QSortFilterProxyModel *>();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // The dialog hides what its filter leaves out (disabled or filtered).
        if (model->flags(index) & Qt::ItemIsEnabled && (!proxy || proxy->mapFromSource(index).isValid()))
            shown << model->fileName(index);
    }
    shown.sort();
    EXPECT_EQ(shown, QStringList({"SONG.MP3", "tone.Wav"}));
}

// The hint under a local file field names a file of this system's kind.
TEST(MediaFileFilters, LocalFileHintsShowAPathInTheHomeFolder)
{
    const struct { TBookMediaKind kind; QString file; } cases[] = {
        {TBookMediaKind::Audio, "/audio/myaudio.mp3"},
        {TBookMediaKind::Video, "/video/myvideo.mp4"},
        {TBookMediaKind::Image, "/image/myimage.jpg"},
    };
    for (const auto &c : cases) {
        const QString hint = SourceTexts(c.kind, spLocal, 389, 25).Hint;
        EXPECT_TRUE(hint.contains("such as " + QDir::homePath() + c.file + ". ")) << hint.toStdString();
        EXPECT_FALSE(hint.contains('\\')) << hint.toStdString();
    }
    // A video example is a kind the reader plays, by file and by address.
    for (int position : {spLocal, spLink})
        EXPECT_TRUE(SourceTexts(TBookMediaKind::Video, position, 389, 25).Hint.contains("myvideo.mp4")) << position;
}
