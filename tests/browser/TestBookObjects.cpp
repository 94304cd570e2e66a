/*
 * Builds the page-object records for the browser tests' books. It checks that the four media files
 * exist, copies three of them into the book's content folders, then appends link, video, gallery,
 * button and sound records to the book's object lists through EditObjects. PlaceInCell lays
 * records out on a 3 by 3 grid sized from the page picture, so objects that share a page get
 * distinct cells. The first failure stops the work and leaves its text in errorText.
 */
#include "TestBookObjects.h"

#include "book/BookDocument.h"
#include "book/GalleryPictures.h"
#include "book/PageObjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

bool CopyInto(const QString &source, const QString &folder, QString *errorText)
{
    // The target name is folder plus file name, so folder must end with a slash, as every caller's
    // folder here does.
    QDir().mkpath(folder);
    const QString target = folder + QFileInfo(source).fileName();
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is removed
    // first.
    QFile::remove(target);
    if (QFile::copy(source, target))
        return true;
    *errorText = "cannot copy " + source + " into " + folder;
    return false;
}

// Cell i of a 3 x 3 grid on the page.
template <typename Record>
void PlaceInCell(Record &r, int i, QSize page)
{
    // Columns are a third of the width and rows a quarter of the height, offset by a thirtieth and
    // a twentieth. For a 600 by 800 page, cell 4 gives Left 1*600/3+20=220, Top 1*800/4+40=240,
    // Width 150 and Height 133. The last row ends at 440+133=573, so the bottom quarter stays
    // free.
    r.Left = (i % 3) * page.width() / 3 + page.width() / 30;
    r.Top = (i / 3) * page.height() / 4 + page.height() / 20;
    r.Width = page.width() / 4;
    r.Height = page.height() / 6;
}

} // namespace

bool AddTestPageObjects(BookDocument &book, const QString &mediaFolder, QSize pageSize, QString *errorText)
{
    const QString media = QDir(mediaFolder).absolutePath() + '/';
    const QString clip = media + "clip.mp4", tone = media + "tone.mp3";
    const QString picture = media + "picture.png", picture2 = media + "picture2.png";
    // All four files are checked before anything is copied or added, so a missing one leaves the
    // book untouched.
    for (const QString &file : {clip, tone, picture, picture2}) {
        if (!QFileInfo(file).isFile()) {
            *errorText = "missing " + file;
            return false;
        }
    }
    // The converted media and the pictures the links and buttons name.
    if (!CopyInto(clip, book.ProjectFolder() + "content/videos/", errorText)
        || !CopyInto(tone, book.ProjectFolder() + "content/audios/", errorText)
        || !CopyInto(picture, book.ProjectFolder() + "content/images/", errorText))
        return false;

    struct LinkKind
    {
        int linkType, sourceType;
        QString url;
    };
    // Nine kinds fill cells 0 to 8 of page 1, and the loop index serves as both the cell and the
    // record Id.
    const QList<LinkKind> kinds = {
        {0, 0, "4"},
        {1, 0, "https://example.com/book"},
        {2, 0, "reader@example.com"},
        {3, 0, tone},
        {4, 0, clip},
        {4, 2, "abcDEF12345"},
        {5, 0, picture},
        {6, 0, "<p>Hello <b>reader</b></p><script>parent.postMessage('ran', '*')</script>"},
        {7, 0, "<i>Shown on hover</i>"},
    };
    for (int i = 0; i < kinds.size(); ++i) {
        auto link = std::make_unique<TLinkInfo>();
        PlaceInCell(*link, i, pageSize);
        link->Id = i;
        link->PageNumber = 1;
        link->LinkType = FromStoredCode<TLinkType>(kinds[i].linkType);
        link->SourceType = FromStoredCode<TSourceType>(kinds[i].sourceType);
        link->URL = kinds[i].url;
        link->Target = "_blank";
        link->RolloverText = QStringLiteral("Link %1").arg(i);
        link->RolloutColor = 0x00FFFF;   // yellow (blue, green, red from the high byte down)
        link->RolloverColor = 0xFF0000;  // blue
        // Only the kind with stored code 6 gets a popup size.
        if (kinds[i].linkType == 6) {
            link->PopupWidth = 400;
            link->PopupHeight = 300;
        }
        book.EditObjects().FLinkInfos.push_back(std::move(link));
    }

    // The book video takes cell 0 of page 2 and the online video takes cell 4. The online one's
    // FileName holds the same text as the link kind {4, 2} rather than a media path.
    auto video = std::make_unique<TVideoInfo>();
    PlaceInCell(*video, 0, pageSize);
    video->PageNumber = 2;
    video->FileName = clip;
    video->URL = "content/videos/clip.mp4";
    video->AutoPlay = true;
    video->PauseWhenFlip = true;
    book.EditObjects().FVideoInfos.push_back(std::move(video));
    auto online = std::make_unique<TVideoInfo>();
    PlaceInCell(*online, 4, pageSize);
    online->Id = 1;
    online->PageNumber = 2;
    online->VideoType = 1;
    online->FileName = "abcDEF12345";
    online->AutoPlay = false;
    book.EditObjects().FVideoInfos.push_back(std::move(online));

    auto gallery = std::make_unique<TGalleryInfo>();
    PlaceInCell(*gallery, 0, pageSize);
    gallery->PageNumber = 3;
    gallery->ImageFileName = {picture, picture2};
    gallery->ImageURL = {"https://example.com/first", ""};
    gallery->Duration = 1;
    gallery->ShowBackground = true;
    gallery->BackgroundColor = 0x454545;
    // The pictures are copied before the record is appended, so a failed copy adds no gallery.
    if (!CopyGalleryPicturesIntoBook(book.ProjectFolder(), *gallery, errorText))
        return false;
    book.EditObjects().FGalleryInfos.push_back(std::move(gallery));

    struct ButtonKind
    {
        int buttonType, sourceType, whenRollover;
        QString fileName;
    };
    // The three buttons take cells 6 to 8 of page 3, below the gallery in cell 0, and each uses
    // the copied picture as its icon.
    const QList<ButtonKind> buttons = {{3, 1, 1, "5"}, {4, 0, 2, "<p>Button message</p>"}, {5, 0, 0, ""}};
    for (int i = 0; i < buttons.size(); ++i) {
        auto button = std::make_unique<TButtonInfo>();
        PlaceInCell(*button, 6 + i, pageSize);
        button->Id = i;
        button->PageNumber = 3;
        button->ButtonType = FromStoredCode<TButtonType>(buttons[i].buttonType);
        button->SourceType = FromStoredCode<TSourceType>(buttons[i].sourceType);
        button->WhenRollover = buttons[i].whenRollover;
        button->FileName = buttons[i].fileName;
        button->IconFileName = picture;
        button->RolloverText = QStringLiteral("Button %1").arg(i);
        book.EditObjects().FButtonInfos.push_back(std::move(button));
    }

    // The sound is not placed with PlaceInCell and is the only record on page 4.
    auto sound = std::make_unique<TAudioInfo>();
    sound->PageNumber = 4;
    sound->FileName = tone;
    sound->AutoRepeat = true;
    sound->ShowControl = true;
    book.EditObjects().FAudioInfos.push_back(std::move(sound));
    return true;
}
