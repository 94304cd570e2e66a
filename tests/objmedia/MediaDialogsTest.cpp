/*
 * Drives the media dialogs one at a time, without the main window: the page question, video
 * properties, audio and picture editing, and the gallery. Each test either builds a dialog and
 * works its widgets, or calls a Show function while WhenShown answers the modal dialog as soon as
 * it appears. A FakePrompter in scope collects the messages, supplies file-dialog answers and
 * records opened addresses. The helpers below make small solid pictures, send a real double click,
 * and read the program ini, so a test can prove that Cancel leaves the settings untouched.
 */
#include "ModalAnswer.h"

#include "FakePrompter.h"
#include "common/AppPaths.h"
#include "common/Formats.h"
#include "common/IniFile.h"
#include "ui/EditAudioFrm.h"
#include "ui/EditPictureFrm.h"
#include "ui/GalleryFrm.h"
#include "ui/UpDownEdit.h"
#include "ui/VideoPropertyFrm.h"
#include "ui/WhichPageFrm.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Saves a 60x40 picture of one colour under name in dir and returns its path. It returns an empty
// string if the save fails, so a caller can assert on the result before relying on the file.
QString Picture(const QTemporaryDir &dir, const QString &name, QColor color = Qt::green)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

void DoubleClick(QWidget *w)
{
    // The click lands at the widget's centre. Local, window and global positions are all given,
    // because the receiving widget may read any of them.
    const QPoint at = w->rect().center();
    QMouseEvent e(QEvent::MouseButtonDblClick, at, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    // sendEvent delivers the double click synchronously, with no press or release before it, so
    // the dialog must react to the double click event itself.
    QApplication::sendEvent(w, &e);
}

// Returns the whole program ini, or an empty array if the file is missing or cannot be opened.
// Tests compare a snapshot taken before with one taken after to show that nothing was written,
// although a missing file and an empty one compare equal.
QByteArray ProgramIniBytes()
{
    QFile f(ProgramIniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(WhichPageDialog, AsksForThePageOnlyWhenItIsNotKnown)
{
    TWhichPageForm asking;
    // Page 0 means the page is not known yet, so the question panel shows and the left page is
    // chosen by default.
    asking.Prepare(0, {});
    EXPECT_EQ(asking.windowTitle(), "Which Page");
    EXPECT_FALSE(asking.Panel4->isHidden());
    EXPECT_TRUE(asking.rbtLeftPage->isChecked());
    EXPECT_GE(asking.width(), 375);

    // Without the question the rows below move up by its room and the dialog shrinks by as much.
    TWhichPageForm known;
    // These positions and the height are read before Prepare, because Prepare hides the panel and
    // moves the rows below it.
    const int okTop = known.btnOK->y(), repeatTop = known.ckbRepeat->y(), height = known.height();
    TAudioInfo audio;
    audio.ShowControl = true;
    // With page 2 given, the question is not asked. The dialog becomes the audio properties
    // dialog, and the record's boxes are copied into it.
    known.Prepare(2, audio);
    EXPECT_EQ(known.windowTitle(), "Audio Properties");
    EXPECT_TRUE(known.Panel4->isHidden());
    // shift is the height the dialog lost. It must cover at least the hidden panel, and both OK
    // and the repeat box move up by exactly that amount.
    const int shift = height - known.height();
    EXPECT_GE(shift, known.Panel4->height());
    EXPECT_EQ(known.btnOK->y(), okTop - shift);
    EXPECT_EQ(known.ckbRepeat->y(), repeatTop - shift);
    EXPECT_EQ(known.Choice(), 2);
    EXPECT_TRUE(known.ckbControlBar->isChecked());
    EXPECT_FALSE(known.ckbRepeat->isChecked());
}

TEST(WhichPageDialog, DoubleClickOnAPageClosesWithItAndCancelKeepsTheRecord)
{
    TAudioInfo audio;
    WhenShown<TWhichPageForm>([](TWhichPageForm *f) {
        f->ckbRepeat->setChecked(true);
        // The double click alone must close the dialog with the right page, which is 2, and the
        // repeat tick set before it must still reach the record.
        DoubleClick(f->rbtRightPage);
    });
    EXPECT_EQ(ShowWhichPage(0, audio), 2);
    EXPECT_TRUE(audio.AutoRepeat);

    const TAudioInfo before = audio;
    WhenShown<TWhichPageForm>([](TWhichPageForm *f) {
        f->ckbRepeat->setChecked(false);
        // Close acts as Cancel: the call returns 0, and the record keeps its earlier AutoRepeat
        // even though the box was unticked.
        f->btnClose->click();
    });
    EXPECT_EQ(ShowWhichPage(3, audio), 0);
    EXPECT_EQ(audio, before);
}

TEST(VideoDialog, FileAndOnlineLayouts)
{
    // The same form class has two layouts chosen by mode. A file video offers "..." and the
    // convert box, while an online video hides the file-only boxes.
    TVideoPropertyForm file(TVideoDialogMode::AddFile, {});
    EXPECT_EQ(file.Label1->text(), "File Name:");
    EXPECT_EQ(file.btnSelectVideo->text(), "...");
    EXPECT_TRUE(file.Label2->text().startsWith("This video will be converted to MP4"));
    EXPECT_FALSE(file.cbxDontConvert->isHidden());

    TVideoPropertyForm online(TVideoDialogMode::AddOnline, {});
    EXPECT_EQ(online.Label1->text(), "YouTube ID:");
    EXPECT_EQ(online.btnSelectVideo->text(), "&Check");
    EXPECT_TRUE(online.cbxDontConvert->isHidden());
    EXPECT_TRUE(online.ckbShowControl->isHidden());
    EXPECT_TRUE(online.ckbPause->isHidden());
    // With Show control and Pause hidden, Auto repeat takes Show control's place, so no gap is
    // left.
    EXPECT_EQ(online.ckbAutoRepeat->pos(), file.ckbShowControl->pos());
    // The wider "Check" shows its caption whole, right of the field.
    EXPECT_GE(online.btnSelectVideo->width(), online.btnSelectVideo->sizeHint().width());
    EXPECT_GT(online.btnSelectVideo->width(), file.btnSelectVideo->width());
    EXPECT_LT(online.edtFileName->geometry().right(), online.btnSelectVideo->x());
    EXPECT_TRUE(online.Label2->text().startsWith("Please input an 11-character YouTube video ID."));
}

TEST(VideoDialog, CaptionsCancelAndRememberedBoxes)
{
    FakePrompter fake;
    // A snapshot taken before any dialog runs, to check below that Cancel leaves the ini byte for
    // byte as it was.
    const QByteArray iniBefore = ProgramIniBytes();
    TVideoInfo video;
    QString caption;
    WhenShown<TVideoPropertyForm>([&](TVideoPropertyForm *f) {
        caption = f->windowTitle();
        f->ckbAutoRepeat->setChecked(true);
        f->btnCancel->click();
    });
    EXPECT_FALSE(ShowAddVideo(video, "/nowhere/", {}));
    EXPECT_EQ(caption, "Add Video");
    EXPECT_EQ(ProgramIniBytes(), iniBefore);  // Cancel writes nothing

    // An online id: OK remembers the boxes, which the next dialog shows.
    video.FileName = "dQw4w9WgXcQ";
    WhenShown<TVideoPropertyForm>([&](TVideoPropertyForm *f) {
        caption = f->windowTitle();
        f->ckbAutoPlay->setChecked(true);
        f->btnOK->click();
    });
    EXPECT_TRUE(ShowEditYouTubeVideo(video));
    EXPECT_EQ(caption, "YouTube Video");
    EXPECT_EQ(video.VideoType, 1);
    EXPECT_TRUE(video.AutoPlay);
    // A fresh dialog in file mode shows AutoPlay ticked, so the remembered boxes are shared by
    // both modes.
    TVideoPropertyForm next(TVideoDialogMode::AddFile, {});
    EXPECT_TRUE(next.ckbAutoPlay->isChecked());

    // "&Check" opens the video's page only for an id.
    TVideoPropertyForm check(TVideoDialogMode::AddOnline, {});
    // Text that is not shaped like an id opens nothing. The address is only built from a valid id.
    check.edtFileName->setText("x/../../evil");
    check.btnSelectVideo->click();
    EXPECT_TRUE(fake.openedUrls.isEmpty());
    check.edtFileName->setText("dQw4w9WgXcQ");
    check.btnSelectVideo->click();
    ASSERT_EQ(fake.openedUrls.size(), 1);
    // For a valid id, exactly one watch-page address is opened, with the id as its v parameter.
    EXPECT_EQ(fake.openedUrls[0].toString(), "https://www.youtube.com/watch?v=dQw4w9WgXcQ");
}

TEST(EditAudioDialog, WarnsAndStaysOpenThenCancelKeepsTheRecord)
{
    FakePrompter fake;
    QTemporaryDir dir;
    TAudioInfo audio;
    // The record names a file that does not exist in the temporary folder, so OK must warn.
    audio.FileName = dir.filePath("gone.wav");
    bool stayed = false;
    WhenShown<TEditAudioForm>([&](TEditAudioForm *f) {
        f->btnOK->click();
        // Still visible right after OK means the warning kept the dialog open, and the test can go
        // on changing boxes and then close it.
        stayed = f->isVisible();
        f->ckbRepeat->setChecked(true);
        f->btnClose->click();
    });
    const TAudioInfo before = audio;
    EXPECT_FALSE(ShowEditAudio(audio, dir.path() + "/", nullptr));
    EXPECT_TRUE(stayed);
    // The record is unchanged although Repeat was ticked, because Close discards the edits.
    EXPECT_EQ(audio, before);
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages[0].text, "This File is not found!\r\n\r\n" + dir.filePath("gone.wav"));
}

TEST(EditPictureDialog, ChecksTheFileAndCopiesItIntoTheBook)
{
    FakePrompter fake;
    QTemporaryDir dir, book;
    // The name is in capitals on purpose: the copy in the book must keep "Photo.PNG" exactly as it
    // is.
    const QString picture = Picture(dir, "Photo.PNG");
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    // file goes in by reference. It starts as a zero-byte text file, which the first OK rejects,
    // and ShowEditPicture rewrites it to the book's copy.
    QString file = text.fileName();
    WhenShown<TEditPictureForm>([&](TEditPictureForm *f) {
        EXPECT_EQ(f->windowTitle(), "Edit Picture File");
        f->btnOK->click();  // the text file
        f->edtPictureFileName->setText(picture);
        f->btnOK->click();
    });
    ASSERT_TRUE(ShowEditPicture(file, book.path() + "/"));
    // Accepting copies the picture into the book's content/images folder under its own name, and
    // the returned path points at that copy.
    EXPECT_EQ(file, book.path() + "/content/images/Photo.PNG");
    EXPECT_TRUE(QFileInfo(file).isFile());
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages[0].text, "This File must be an image file!\r\n\r\n" + text.fileName());
}

// An emptied file field asks for a file, as the other media dialogs do; the
// dialog stays open.
TEST(EditMediaFileDialogs, AnEmptyFieldAsksForAFile)
{
    FakePrompter fake;
    QTemporaryDir dir, book;
    bool audioStayed = false, pictureStayed = false;
    TAudioInfo audio;
    audio.FileName = dir.filePath("song.mp3");
    WhenShown<TEditAudioForm>([&](TEditAudioForm *f) {
        // Clearing the field is what triggers the question. The record's file name on its own
        // would only produce "not found".
        f->edtAudioFileName->clear();
        f->btnOK->click();
        audioStayed = f->isVisible();
        f->btnClose->click();
    });
    // The third argument is null here, as in the audio test above.
    EXPECT_FALSE(ShowEditAudio(audio, book.path() + "/", nullptr));
    QString picture = Picture(dir, "photo.png");
    WhenShown<TEditPictureForm>([&](TEditPictureForm *f) {
        f->edtPictureFileName->clear();
        f->btnOK->click();
        pictureStayed = f->isVisible();
        f->btnCancel->click();
    });
    EXPECT_FALSE(ShowEditPicture(picture, book.path() + "/"));
    EXPECT_TRUE(audioStayed);
    EXPECT_TRUE(pictureStayed);
    // Exactly one message per dialog, in the order the dialogs ran: audio first, then picture.
    ASSERT_EQ(fake.messages.size(), 2);
    EXPECT_EQ(fake.messages[0].text, "Please choose an audio file.");
    EXPECT_EQ(fake.messages[1].text, "Please choose an image file.");
}

TEST(GalleryDialog, ButtonsMoveRowsAndAnEmptyListIsRefused)
{
    FakePrompter fake;
    QTemporaryDir dir;
    TGalleryForm form;
    EXPECT_EQ(form.windowTitle(), "Gallery");
    // The gallery has no control bar, so that box stays hidden.
    EXPECT_TRUE(form.ckbShowControlBar->isHidden());
    form.SetSettings({});
    // The colour button is only enabled while "Show background" is ticked.
    EXPECT_FALSE(form.btnSelectColor->isEnabled());
    form.ckbShowBackground->setChecked(true);
    EXPECT_TRUE(form.btnSelectColor->isEnabled());

    // OK with no rows is refused with a message, and the dialog is reused afterwards.
    form.btnOK->click();
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages[0].text, "There is not any file to save!");

    const QString a = Picture(dir, "a.png"), b = Picture(dir, "b.png"), c = Picture(dir, "c.png");
    // One file-dialog answer holding three files adds three rows, in the order given.
    fake.openAnswers = {{a, b, c}};
    form.btnAddClick();
    auto names = [&] {
        QStringList n;
        for (int i = 0; i < form.dxTreeList1->topLevelItemCount(); ++i)
            n << QFileInfo(form.dxTreeList1->topLevelItem(i)->text(0)).fileName();
        return n;
    };
    EXPECT_EQ(names(), (QStringList{"a.png", "b.png", "c.png"}));
    // Adding remembers the pictures' folder, with a trailing slash, under LastPicturePath.
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadString("Options", "LastPicturePath", ""), dir.path() + "/");
    // Example with rows a, b, c and c current: up gives a, c, b; up again gives c, a, b; a third
    // up at the top changes nothing. Down then gives a, c, b, and Delete removes the current c,
    // leaving a and b.
    form.dxTreeList1->setCurrentItem(form.dxTreeList1->topLevelItem(2));
    form.btnMoveUp->click();
    EXPECT_EQ(names(), (QStringList{"a.png", "c.png", "b.png"}));
    form.btnMoveUp->click();
    form.btnMoveUp->click();
    EXPECT_EQ(names(), (QStringList{"c.png", "a.png", "b.png"}));
    form.btnMoveDown->click();
    EXPECT_EQ(names(), (QStringList{"a.png", "c.png", "b.png"}));
    form.btnDelete->click();
    EXPECT_EQ(names(), (QStringList{"a.png", "b.png"}));
    // Each row carries a 32x32 icon drawn from its picture.
    EXPECT_EQ(form.dxTreeList1->topLevelItem(0)->icon(0).pixmap(32, 32).size(), QSize(32, 32));
    // A file is changed through the cell's button, an address in place.
    TGalleryForm fresh;
    // Rows can be built outside the dialog and handed in with SetRows, which is how an existing
    // gallery is shown.
    TGalleryRows rows;
    rows.AddFiles({a});
    fresh.SetRows(rows);
    auto editors = [&] {
        // Closed editors are only deleted later, so deferred deletes are flushed first. Otherwise
        // an editor that has already closed would still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return fresh.dxTreeList1->viewport()->findChildren<QLineEdit *>().size();
    };
    // Column 0, the file name, opens no editor in place, since it is changed through its cell's
    // button. Column 1, the address, does open one.
    fresh.dxTreeList1->editItem(fresh.dxTreeList1->topLevelItem(0), 0);
    EXPECT_EQ(editors(), 0);
    fresh.dxTreeList1->editItem(fresh.dxTreeList1->topLevelItem(0), 1);
    EXPECT_EQ(editors(), 1);
}

TEST(GalleryDialog, CancelWritesNothingAndOkMakesACollageAndRemembers)
{
    FakePrompter fake;
    QTemporaryDir dir;
    const QString a = Picture(dir, "a.png", Qt::red);
    TGalleryInfo gallery;
    // The gallery's values differ from the defaults, so the test can tell whether the dialog shows
    // the record or the remembered settings.
    gallery.ImageFileName = {a};
    gallery.ImageURL = {"http://a"};
    gallery.Duration = 7;
    gallery.ThumbnialFileName = "/book/content/images/gallerythumb-2112.jpg";
    const TGalleryInfo before = gallery;
    const QByteArray iniBefore = ProgramIniBytes();
    int shownDuration = 0;
    WhenShown<TGalleryForm>([&](TGalleryForm *f) {
        shownDuration = f->edtDuration->GetValue();
        // A row is deleted before Cancel: the record must still equal its copy, and the ini must
        // stay as it was.
        f->btnDeleteClick();
        f->btnCancel->click();
    });
    EXPECT_FALSE(ShowEditGallery(gallery));
    EXPECT_EQ(shownDuration, 7);  // the gallery's own, not the remembered 3
    EXPECT_EQ(gallery, before);
    EXPECT_EQ(ProgramIniBytes(), iniBefore);

    WhenShown<TGalleryForm>([&](TGalleryForm *f) { f->btnOK->click(); });
    ASSERT_TRUE(ShowEditGallery(gallery));
    // OK replaces the thumbnail with a new collage in the temporary assets folder. It is 480x360
    // even though the only picture is 60x40.
    EXPECT_TRUE(gallery.ThumbnialFileName.startsWith(GetTempFolder() + "assets/gallerythumb-"));
    EXPECT_EQ(QImage(gallery.ThumbnialFileName).size(), QSize(480, 360));
    // OK also remembers the duration shown, here the gallery's 7, in the program ini.
    EXPECT_EQ(IniFile(ProgramIniPath()).ReadInteger("GallerySettings", "Duration", 0), 7);
    // The collage is temporary and is removed here so it does not build up between runs.
    QFile::remove(gallery.ThumbnialFileName);
}

// A file whose name is longer than the list is wide: after it is added (and
// when the dialog opens with it) the list shows its left edge with the
// file-name header and the name's beginning, shortened before the cell's
// button, and the address editor is open on the new row.
TEST(GalleryDialog, TheListOpensAtItsLeftEdge)
{
    FakePrompter fake;
    QTemporaryDir dir;
    // Whether the ini existed and what it held are recorded, so the end of the test can restore it
    // exactly, since Add writes the folder into it.
    const bool iniExisted = QFile::exists(ProgramIniPath());
    const QByteArray iniBefore = ProgramIniBytes();
    // The first file name is 80 letters plus ".png", far wider than the list.
    const QString a = Picture(dir, QString(80, QLatin1Char('n')) + ".png"), b = Picture(dir, "b.png");
    ASSERT_FALSE(a.isEmpty());
    auto expectLeftEdge = [&](QTreeWidget *list) {
        QHeaderView *header = list->header();
        EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(header->offset(), 0);
        EXPECT_TRUE(header->isVisible());
        EXPECT_EQ(header->sectionViewportPosition(0), 0) << "the file-name header is in view";
        // The address column's right edge must fit inside the viewport, so no part of the list is
        // scrolled off to the right.
        EXPECT_LE(header->sectionViewportPosition(1) + header->sectionSize(1), list->viewport()->width());
        QTreeWidgetItem *row = list->topLevelItem(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(list->visualItemRect(row).left(), 0);
        // The row shows the full path shortened in the middle: both its first 12 characters and
        // its ".png" ending remain.
        EXPECT_TRUE(row->text(0).startsWith(a.left(12))) << row->text(0).toStdString();
        EXPECT_TRUE(row->text(0).endsWith(".png")) << row->text(0).toStdString();
        // The shown name ends before the button of its cell.
        const QWidget *cell = list->itemWidget(row, 0);
        ASSERT_NE(cell, nullptr);
        const QToolButton *choose = cell->findChild<QToolButton *>();
        ASSERT_NE(choose, nullptr);
        // The icon plus the shortened text must end at or before the x of the cell's tool button,
        // so the button never covers the name.
        EXPECT_LE(list->iconSize().width() + list->fontMetrics().horizontalAdvance(row->text(0)),
                  choose->mapTo(list->viewport(), QPoint(0, 0)).x());
    };

    TGalleryForm form;
    form.SetSettings({});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    fake.openAnswers = {{a, b}};
    form.btnAddClick();
    // Scrolling back and opening the editor are queued, so pending events run before the checks.
    QCoreApplication::processEvents();
    QTreeWidget *list = form.dxTreeList1;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    expectLeftEdge(list);
    // After adding, the current column is the address column, and its single editor sits inside
    // the viewport over the current cell.
    EXPECT_EQ(list->currentColumn(), 1);
    const QList<QLineEdit *> editors = list->viewport()->findChildren<QLineEdit *>();
    ASSERT_EQ(editors.size(), 1) << "the address editor is open";
    EXPECT_TRUE(list->viewport()->rect().contains(editors[0]->geometry()));
    EXPECT_EQ(list->indexAt(editors[0]->geometry().center()), list->currentIndex());
    // The dialog is closed without accepting, so only Add's folder setting has been written.
    form.reject();

    // Opened on a gallery that has such a file, its row focused.
    TGalleryForm again;
    TGalleryRows rows;
    rows.AddFiles({a});
    again.SetRows(rows);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    QCoreApplication::processEvents();
    expectLeftEdge(again.dxTreeList1);

    // Add remembered the folder: the settings go back as they were.
    QFile ini(ProgramIniPath());
    // Restores the ini: it is removed if it did not exist before, otherwise its earlier bytes are
    // written back.
    if (!iniExisted)
        ini.remove();
    else if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.write(iniBefore);
}

// The video dialog's warnings are titled with its caption, as its question
// is, not with the main window's.
TEST(VideoDialog, WarningsAreTitledWithTheDialogsCaption)
{
    // Each case gives a way to open the dialog, the text to type, the button to press, and the
    // caption the one warning must carry.
    const struct
    {
        const char *what;
        std::function<bool(TVideoInfo &)> show;
        QString text;
        bool check;  // the "&Check" button, else OK
        QString caption;
    } cases[] = {
        {"an empty id at OK", ShowAddYouTubeVideo, "", false, "Add YouTube Video"},
        {"an empty id at Check", ShowAddYouTubeVideo, "", true, "Add YouTube Video"},
        {"a malformed id of an edited video", ShowEditYouTubeVideo, "not an id", false, "YouTube Video"},
        {"a missing file", [](TVideoInfo &v) { return ShowAddVideo(v, "/nowhere/", {}); }, "/nowhere/gone.wmv", false,
         "Add Video"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakePrompter fake;
        TVideoInfo video;
        WhenShown<TVideoPropertyForm>([&](TVideoPropertyForm *f) {
            f->edtFileName->setText(c.text);
            (c.check ? f->btnSelectVideo : f->btnOK)->click();
            f->btnCancel->click();
        });
        EXPECT_FALSE(c.show(video));
        ASSERT_EQ(fake.messages.size(), 1);
        // The warning carries the dialog's own caption, which differs between adding and editing.
        EXPECT_EQ(fake.messages[0].caption, c.caption);
    }
}

// The help text of a video file says what OK will do with it, as the file
// and "Don't convert" change: an H.264 + AAC MP4 kept in its original
// format is copied as it is, not converted.
TEST(VideoDialog, TheHelpTextSaysWhatOkDoesWithTheFile)
{
    QTemporaryDir book;
    const QString videos = book.filePath("content/videos/");
    ASSERT_TRUE(QDir().mkpath(videos));
    // The book already has a file at content/videos/clip.mp4. Its contents are not a real video.
    ASSERT_TRUE(WriteBytesFile(videos + "clip.mp4", "the book's copy"));
    const QString converted = "This video will be converted to MP4 (H.264 + AAC) format.";
    const QString kept = "This video will be copied as it is, in its original format.";
    const QString swf = "This video will be copied as it is: an SWF movie is not converted.";

    TVideoPropertyForm form(TVideoDialogMode::AddFile, {});
    // The dialog is given the book's videos folder so it can compare chosen files against it.
    form.FTargetFolder = videos;
    form.cbxDontConvert->setChecked(false);
    form.show();
    // The help text shows conversion unless "Don't convert" is ticked, whatever the extension. An
    // SWF file, in either letter case, is always copied whatever the box.
    const struct { QString file; bool dontConvert; QString help; } cases[] = {
        {"/v/clip.wmv", false, converted}, {"/v/clip.mp4", false, converted}, {"/v/clip.mp4", true, kept},
        {"/v/clip.wmv", true, kept},       {"/v/anim.swf", false, swf},        {"/v/anim.SWF", true, swf},
    };
    for (const auto &c : cases) {
        form.edtFileName->setText(c.file);
        form.cbxDontConvert->setChecked(c.dontConvert);
        EXPECT_TRUE(form.Label2->text().startsWith(c.help)) << c.file.toStdString() << " " << c.dontConvert << ": "
                                                            << form.Label2->text().toStdString();
    }

    // An edited video whose file is the book's copy keeps that copy, whatever the box.
    TVideoInfo video;
    video.FileName = "/v/clip.mp4";
    // The record's URL points at the book's existing clip.mp4, so the dialog opens on the book's
    // own copy.
    video.URL = "content/videos/clip.mp4";
    QStringList shown;
    WhenShown<TVideoPropertyForm>([&](TVideoPropertyForm *f) {
        shown << f->Label2->text();
        // Toggling the box does not change that text, because the book's copy is kept either way.
        f->cbxDontConvert->toggle();
        shown << f->Label2->text();
        // Choosing another file with the box unticked brings back the conversion text.
        f->edtFileName->setText("/v/other.wmv");
        f->cbxDontConvert->setChecked(false);
        shown << f->Label2->text();
        f->btnCancel->click();
    });
    // Cancel returns false. The texts gathered while the dialog was open are still checked.
    EXPECT_FALSE(ShowEditVideo(video, videos, {}));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], "This video is the book's own copy and stays as it is.");
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_TRUE(shown[2].startsWith(converted));
}
