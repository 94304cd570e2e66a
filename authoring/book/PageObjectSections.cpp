/*
 * Saves and loads the book's five kinds of page-object records in the project file, and keeps
 * their file paths valid when the book folder moves. Two templates do the work. saveKind rewrites
 * one kind's numbered sections inside a single buffered update. loadKind reads them back from a
 * buffered copy, gives each record its section number as Id, and passes it to a per-kind filter
 * that may repair its path or drop it. The per-kind Save and Load functions differ only in that
 * filter; the combined ones run the kinds in a fixed order.
 */
#include "book/PageObjectSections.h"

#include "book/BookDocument.h"
#include "book/PageObjectXml.h"
#include "book/Prompter.h"
#include "book/RecordKeys.h"
#include "book/RecordLists.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The sound file the book holds for a source: the one its player loads.
QString bookAudioCopy(const QString &bookFolder, const QString &source)
{
    // Only the name part is kept, and BookAudioUrl also swaps any non-mp3 extension;
    // "C:\music\song.wav" gives bookFolder + "content/audios/song.mp3". bookFolder is joined
    // without adding a separator.
    return bookFolder + BookAudioUrl(StoredPathName(source));
}

QString writeError(const IniFile &ini)
{
    return QStringLiteral("Cannot write the project file \"%1\".").arg(ini.FileName());
}

template <typename T>
QString sectionOf()
{
    return QString::fromLatin1(KindDescription(RecordKind<T>::Kind).Section);
}

// The common steps of every kind: erase the old record sections, write Count,
// then each record's keys in their order; all in memory, saved in one write.
template <typename T>
bool saveKind(const BookState &book, const RecordList<T> &list, IniFile &ini, QString *errorText)
{
    const QString kind = sectionOf<T>();
    const RecordKeyContext context{book.ProjectFolder(), QPoint()};
    ini.BeginUpdate();
    // The old Count is read before it is overwritten, so a list that shrank from 5 records to 3
    // also loses sections 3 and 4.
    const int oldCount = ini.ReadInteger(kind, "Count", 0);
    for (int n = 0; n < oldCount; ++n)
        ini.EraseSection(kind + QString::number(n));
    // Sections are numbered by list position, not by record Id; since loading sets Id to the
    // section number, Ids 4, 9, 12 come back as 0, 1, 2.
    ini.WriteInteger(kind, "Count", static_cast<int>(list.size()));
    for (size_t n = 0; n < list.size(); ++n) {
        QStringList lines;
        for (const auto &[key, value] : RecordKeyValues(*list[n], context))
            lines << key + "=" + value;
        // Replaces a stray section of that name beyond the old Count as well.
        ini.WriteSection(kind + QString::number(n), lines);
    }
    // Only EndUpdate touches the disk, so a failure is reported once for the whole kind.
    if (!ini.EndUpdate()) {
        if (errorText)
            *errorText = writeError(ini);
        return false;
    }
    return true;
}

// The project file read once, for the many reads of one kind.
IniFile snapshotOf(const IniFile &ini)
{
    // The copy, not the caller's file, enters update mode, so the caller's IniFile is left
    // untouched.
    IniFile snapshot(ini);
    snapshot.BeginUpdate();
    return snapshot;
}

// Reads the kind's records numbered by their sections and appends those
// that keep(record) accepts (it may correct them first).
template <typename T, typename Keep>
void loadKind(const BookState &book, RecordList<T> &list, const IniFile &file, const PageObjectLoadContext &context,
              Keep keep)
{
    const IniFile ini = snapshotOf(file);
    const QString kind = sectionOf<T>();
    const RecordKeyContext keyContext{book.ProjectFolder(), context.audioIconOrigin};
    // A missing Count reads as 0 and loads nothing; sections numbered beyond Count are ignored.
    const int count = ini.ReadInteger(kind, "Count", 0);
    for (int n = 0; n < count; ++n) {
        auto record = std::make_unique<T>();
        // Id starts as the section number; ReadRecordKeys fills in the rest afterwards.
        record->Id = n;
        ReadRecordKeys(SectionReader(ini, kind + QString::number(n)), *record, keyContext);
        // A rejected record is freed here, and later records keep their own section numbers, so
        // Ids can have gaps such as 0, 2.
        if (keep(*record))
            list.push_back(std::move(record));
    }
}

int linkCount(const IniFile &ini)
{
    // The link section's Count, which tells LoadLinkSections whether the project file holds links
    // at all.
    return ini.ReadInteger(QString::fromLatin1(KindDescription(ObjectKind::Link).Section), "Count", 0);
}

} // namespace

int MaxAudioId(const BookState &book) { return MaxRecordId(book.AudioInfos()); }
int MaxLinkId(const BookState &book) { return MaxRecordId(book.LinkInfos()); }
int MaxVideoId(const BookState &book) { return MaxRecordId(book.VideoInfos()); }
int MaxButtonId(const BookState &book) { return MaxRecordId(book.ButtonInfos()); }
int MaxGalleryId(const BookState &book) { return MaxRecordId(book.GalleryInfos()); }

TAudioInfo *FindAudioInfo(const BookState &book, int id) { return FindRecordById(book.AudioInfos(), id); }
TLinkInfo *FindLinkInfo(const BookState &book, int id) { return FindRecordById(book.LinkInfos(), id); }
TVideoInfo *FindVideoInfo(const BookState &book, int id) { return FindRecordById(book.VideoInfos(), id); }
TButtonInfo *FindButtonInfo(const BookState &book, int id) { return FindRecordById(book.ButtonInfos(), id); }
TGalleryInfo *FindGalleryInfo(const BookState &book, int id) { return FindRecordById(book.GalleryInfos(), id); }

void ClearPageObjectRecords(PageObjectRecords &records)
{
    ForEachRecordList(records, [](auto &list) { list.clear(); });
}

QString StoredPathName(const QString &path)
{
    // lastIndexOf gives -1 when a separator is missing, so cut + 1 is 0 and the whole string is
    // kept; "a/b\c.mp3" gives "c.mp3", "song.mp3" stays "song.mp3".
    const int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(cut + 1);
}

QString StoredBookPath(const QString &path, const QString &bookFolder)
{
    // Empty input, an empty folder or an already relative path comes back unchanged.
    if (path.isEmpty() || bookFolder.isEmpty() || QDir::isRelativePath(path))
        return path;
    // The added '/' keeps "/books/ab/x.mp3" from matching the folder "/books/a";
    // "/books/a/content/audios/x.mp3" becomes "content/audios/x.mp3".
    const QString folder = QDir::cleanPath(bookFolder) + '/';
    const QString clean = QDir::cleanPath(path);
    if (clean.startsWith(folder) && clean.size() > folder.size())
        return clean.mid(folder.size());
    return path;
}

QString ResolvedBookPath(const QString &stored, const QString &bookFolder)
{
    if (stored.isEmpty() || bookFolder.isEmpty() || !QDir::isRelativePath(stored))
        return stored;
    // A relative path whose file is absent is returned as stored, so the caller's existence checks
    // still see it as missing.
    const QString candidate = QDir::cleanPath(IncludeTrailingSlash(bookFolder) + stored);
    return QFileInfo::exists(candidate) ? candidate : stored;
}

void MoveRecordPaths(PageObjectRecords &records, const QString &oldFolder, const QString &newFolder)
{
    // Nothing moves when either folder is empty or both name the same place after cleaning.
    if (oldFolder.isEmpty() || newFolder.isEmpty())
        return;
    const QString from = QDir::cleanPath(oldFolder) + '/';
    const QString to = QDir::cleanPath(newFolder) + '/';
    if (from == to)
        return;
    auto move = [&](QString &path) {
        // Relative paths are left alone; they follow the book folder by themselves.
        if (!path.isEmpty() && !QDir::isRelativePath(path)) {
            const QString clean = QDir::cleanPath(path);
            // from ends in '/', so only paths strictly inside move: "/old/b/content/a.mp3" with
            // "/old/b" to "/new/b" becomes "/new/b/content/a.mp3".
            if (clean.startsWith(from))
                path = to + clean.mid(from.size());
        }
    };
    // Sound files, button icons and gallery pictures always move; link, video and button
    // destinations move only when they are book files, since the others are addresses or
    // identifiers.
    for (auto &a : records.FAudioInfos)
        move(a->FileName);
    for (auto &l : records.FLinkInfos)
        if (DestinationIsBookFile(*l))
            move(l->URL);
    for (auto &v : records.FVideoInfos)
        if (DestinationIsBookFile(*v))
            move(v->FileName);
    for (auto &b : records.FButtonInfos) {
        move(b->IconFileName);
        if (DestinationIsBookFile(*b))
            move(b->FileName);
    }
    for (auto &g : records.FGalleryInfos) {
        for (QString &f : g->ImageFileName)
            move(f);
        move(g->ThumbnialFileName);
    }
}

// ---- saving ---------------------------------------------------------------

bool SaveAudioSections(const BookState &book, IniFile &ini, QString *errorText)
{
    return saveKind(book, book.AudioInfos(), ini, errorText);
}

bool SaveLinkSections(const BookState &book, IniFile &ini, QString *errorText)
{
    return saveKind(book, book.LinkInfos(), ini, errorText);
}

bool SaveVideoSections(const BookState &book, IniFile &ini, QString *errorText)
{
    return saveKind(book, book.VideoInfos(), ini, errorText);
}

bool SaveButtonSections(const BookState &book, IniFile &ini, QString *errorText)
{
    return saveKind(book, book.ButtonInfos(), ini, errorText);
}

bool SaveGallerySections(const BookState &book, IniFile &ini, QString *errorText)
{
    return saveKind(book, book.GalleryInfos(), ini, errorText);
}

bool SavePageObjectSections(const BookState &book, IniFile &ini, QString *errorText)
{
    // The chain stops at the first kind that fails; kinds already saved stay written, and later
    // ones are not tried.
    return SaveAudioSections(book, ini, errorText) && SaveLinkSections(book, ini, errorText)
        && SaveVideoSections(book, ini, errorText) && SaveButtonSections(book, ini, errorText)
        && SaveGallerySections(book, ini, errorText);
}

// ---- loading --------------------------------------------------------------

void LoadAudioSections(BookDocument &book, const IniFile &file, const PageObjectLoadContext &context)
{
    const QString folder = book.ProjectFolder();
    loadKind(book, book.EditObjects().FAudioInfos, file, context, [&](TAudioInfo &a) {
        // A source file that still exists is kept as stored.
        if (QFileInfo::exists(a.FileName))
            return true;
        // The book keeps its own copy of every sound; use it when the
        // source is gone (another machine, a deleted original).
        const QString copy = bookAudioCopy(folder, a.FileName);
        // The record is dropped when it has no file name, the book has no folder, or the book's
        // copy is gone as well.
        if (a.FileName.isEmpty() || folder.isEmpty() || !QFileInfo::exists(copy))
            return false;
        a.FileName = copy;
        return true;
    });
}

void LoadLinkSections(BookDocument &book, const IniFile &file, const PageObjectLoadContext &context)
{
    // With no link Count, links come from the hotlinks document through the callback when one is
    // given; otherwise no links are added.
    if (linkCount(file) < 1) {
        if (context.readHotlinksXml)
            context.readHotlinksXml(book);
        return;
    }
    loadKind(book, book.EditObjects().FLinkInfos, file, context, [](const TLinkInfo &) { return true; });
}

void LoadVideoSections(BookDocument &book, const IniFile &file, const PageObjectLoadContext &context)
{
    const QString folder = book.ProjectFolder();
    loadKind(book, book.EditObjects().FVideoInfos, file, context, [&](TVideoInfo &v) {
        // Only book files are resolved; web addresses and online video identifiers stay as read.
        if (DestinationIsBookFile(v))
            v.FileName = ResolvedBookPath(v.FileName, folder);
        return true;
    });
}

void LoadButtonSections(BookDocument &book, const IniFile &file, const PageObjectLoadContext &context)
{
    const QString folder = book.ProjectFolder();
    loadKind(book, book.EditObjects().FButtonInfos, file, context, [&](TButtonInfo &b) {
        if (QFileInfo::exists(b.IconFileName))
            return true;
        // A missing icon falls back to the book's own copy in content/images, found by name alone.
        const QString copy = folder + "content/images/" + StoredPathName(b.IconFileName);
        if (!folder.isEmpty() && !StoredPathName(b.IconFileName).isEmpty() && QFileInfo::exists(copy)) {
            b.IconFileName = copy;
            return true;
        }
        // Each button dropped here raises its own warning during the load.
        prompter().MessageBox(QStringLiteral("The following file is not found:\r\n\r\n%1\r\n\r\n"
                                             "The button using this file was removed from this project.")
                                  .arg(b.IconFileName),
                              context.warningCaption, TMsgButtons::Ok, TMsgIcon::Warning);
        return false;
    });
}

void LoadGallerySections(BookDocument &book, const IniFile &file, const PageObjectLoadContext &context)
{
    loadKind(book, book.EditObjects().FGalleryInfos, file, context, [](const TGalleryInfo &) { return true; });
}

void LoadPageObjectSections(BookDocument &book, const IniFile &ini, const PageObjectLoadContext &context)
{
    // Links load after sounds; their callback may replace the link records instead of appending to
    // them.
    LoadAudioSections(book, ini, context);
    LoadLinkSections(book, ini, context);
    LoadVideoSections(book, ini, context);
    LoadButtonSections(book, ini, context);
    LoadGallerySections(book, ini, context);
}
