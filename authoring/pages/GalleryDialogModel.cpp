/*
 * Holds the gallery dialog's logic apart from its widgets. The four settings are read from and
 * written to one INI section. TGalleryRows keeps the picture list and its focused row; its editing
 * methods ignore or replace an out-of-range focus. On OK, CheckGalleryRows checks the list,
 * FillGalleryRecord copies the rows and settings into the record, and WriteGalleryPreview writes
 * the collage under a name of its own. RemoveGalleryPreview deletes that collage again.
 */
#include "pages/GalleryDialogModel.h"

#include "book/MakerInfo.h"
#include "book/Prompter.h"
#include "common/AppPaths.h"
#include "common/CopyFileOver.h"
#include "common/IniFile.h"
#include "pages/GalleryCollage.h"
#include "pages/MediaFileFilters.h"
#include "pages/MediaServices.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("GallerySettings");

} // namespace

TGallerySettings LoadGallerySettings(const QString &programIni)
{
    const IniFile ini(programIni);
    TGallerySettings s;
    // Missing keys take the same defaults as TGallerySettings: 3 seconds, colour 0, bar shown and
    // background hidden.
    s.Duration = ini.ReadInteger(kSection, QStringLiteral("Duration"), 3);
    s.BackgroundColor = ini.ReadInteger(kSection, QStringLiteral("BackgroundColor"), 0);
    s.ShowControlBar = ini.ReadBool(kSection, QStringLiteral("ShowControlBar"), true);
    s.ShowBackground = ini.ReadBool(kSection, QStringLiteral("ShowBackground"), false);
    return s;
}

bool SaveGallerySettings(const QString &programIni, const TGallerySettings &s)
{
    IniFile ini(programIni);
    // The && stops at the first failed write, so later keys keep their old values.
    return ini.WriteInteger(kSection, QStringLiteral("Duration"), s.Duration) &&
           ini.WriteInteger(kSection, QStringLiteral("BackgroundColor"), s.BackgroundColor) &&
           ini.WriteBool(kSection, QStringLiteral("ShowControlBar"), s.ShowControlBar) &&
           ini.WriteBool(kSection, QStringLiteral("ShowBackground"), s.ShowBackground);
}

TGallerySettings GallerySettingsOf(const TGalleryInfo &g)
{
    // The braces follow the field order of TGallerySettings: Duration, BackgroundColor,
    // ShowControlBar, ShowBackground.
    return {g.Duration, g.BackgroundColor, g.ShowControlBar, g.ShowBackground};
}

TGalleryRows TGalleryRows::Of(const TGalleryInfo &gallery)
{
    TGalleryRows rows;
    for (int i = 0; i < gallery.ImageFileName.size(); ++i)
        rows.Rows.push_back({gallery.ImageFileName[i], gallery.ImageURL.value(i)});
    rows.Focused = rows.Rows.empty() ? -1 : 0;
    return rows;
}

void TGalleryRows::AddFiles(const QStringList &files)
{
    for (const QString &file : files) {
        // Example: rows A, B, C with A focused, adding X then Y: X goes to 1 and is focused, then
        // Y goes to 2, giving A, X, Y, B, C. The files keep their given order.
        const int at = Focused >= 0 && Focused < int(Rows.size()) ? Focused + 1 : int(Rows.size());
        Rows.insert(Rows.begin() + at, TGalleryRow{file, QString()});
        Focused = at;
    }
}

void TGalleryRows::ReplaceFile(const QString &file)
{
    if (Focused >= 0 && Focused < int(Rows.size())) {
        Rows[Focused].FileName = file;
        return;
    }
    Rows.push_back({file, QString()});
    Focused = int(Rows.size()) - 1;
}

void TGalleryRows::DeleteFocused()
{
    if (Focused < 0 || Focused >= int(Rows.size()))
        return;
    Rows.erase(Rows.begin() + Focused);
    // Deleting the last row focuses the new last row; deleting the only row leaves -1.
    Focused = std::min(Focused, int(Rows.size()) - 1);
}

void TGalleryRows::MoveUp()
{
    // The first row, no focus and an out-of-range focus all do nothing.
    if (Focused <= 0 || Focused >= int(Rows.size()))
        return;
    std::swap(Rows[Focused - 1], Rows[Focused]);
    --Focused;
}

void TGalleryRows::MoveDown()
{
    if (Focused < 0 || Focused + 1 >= int(Rows.size()))
        return;
    std::swap(Rows[Focused], Rows[Focused + 1]);
    ++Focused;
}

QStringList TGalleryRows::Files() const
{
    QStringList files;
    for (const TGalleryRow &row : Rows)
        files.append(row.FileName);
    return files;
}

bool CheckGalleryRows(const TGalleryRows &rows)
{
    if (rows.Rows.empty()) {
        prompter().MessageBox(QStringLiteral("There is not any file to save!"), ApplicationTitle(), TMsgButtons::Ok,
                              TMsgIcon::Warning);
        return false;
    }
    // The first picture makes the preview: without it the gallery could not be shown.
    const QString first = rows.Rows.front().FileName;
    // Only the first file is checked here; the other files are not read.
    return CheckMediaFile(first, GalleryImageFilter(), TBookMediaKind::Image);
}

void FillGalleryRecord(TGalleryInfo &gallery, const TGalleryRows &rows, const TGallerySettings &s)
{
    // Both lists are cleared and then filled together, so there is one address for each file, in
    // row order.
    gallery.ImageFileName.clear();
    gallery.ImageURL.clear();
    for (const TGalleryRow &row : rows.Rows) {
        gallery.ImageFileName.append(row.FileName);
        gallery.ImageURL.append(row.URL);
    }
    gallery.Duration = s.Duration;
    gallery.BackgroundColor = s.BackgroundColor;
    gallery.ShowControlBar = s.ShowControlBar;
    gallery.ShowBackground = s.ShowBackground;
}

QString WriteGalleryPreview(const QStringList &files, QString *errorText)
{
    const QString folder = GetTempFolder() + QStringLiteral("assets/");
    if (!QDir().mkpath(folder)) {
        if (errorText)
            *errorText = QStringLiteral("Create directory error!\r\n\r\n\"%1\"").arg(folder);
        return {};
    }
    // A name of its own, so that no other gallery's collage is replaced meanwhile.
    QTemporaryFile reserved(folder + QStringLiteral("gallerythumb-XXXXXX.jpg"));
    // The file must outlast the QTemporaryFile object, because its path is returned to the caller.
    reserved.setAutoRemove(false);
    if (!reserved.open()) {
        if (errorText)
            *errorText = reserved.errorString();
        return {};
    }
    // The book and its publications take the collage over with its mode.
    GiveNewFileMode(reserved.handle());
    const QString path = reserved.fileName();
    // The file is closed before WriteGalleryCollage writes the same path through its own file.
    reserved.close();
    if (!WriteGalleryCollage(files, path, errorText)) {
        // A failed write removes the reserved file, so no empty collage is left behind.
        QFile::remove(path);
        return {};
    }
    return path;
}

void RemoveGalleryPreview(const QString &collage)
{
    if (collage.isEmpty())
        return;
    QFile::remove(collage);
    // QDir::rmdir fails on a folder that is not empty, so assets/ stays while other collages are
    // in it.
    QDir().rmdir(QFileInfo(collage).path());  // only when empty
}
