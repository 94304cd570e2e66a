#include "book/PageObjectSections.h"

#include "book/PageObjectXml.h"
#include "book/Prompter.h"
#include "book/RecordLists.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace {

const QString kAudio = QStringLiteral("AudioInfo");
const QString kLink = QStringLiteral("LinkInfo");
const QString kVideo = QStringLiteral("VideoInfo");
const QString kButton = QStringLiteral("ButtonInfo");
const QString kGallery = QStringLiteral("GalleryInfo");

// Message texts may hold line breaks, so they are kept as Base64 of their bytes.
QString encodeMessage(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }
QString decodeMessage(const QString &stored) { return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1())); }

bool isLinkMessage(int linkType) { return linkType == 6 || linkType == 7; }
bool isButtonMessage(int buttonType) { return buttonType == 4 || buttonType == 6; }
// Link and button fields that name a file of the book rather than an address.
bool linkUrlIsFile(const TLinkInfo &l) { return l.LinkType >= 3 && l.LinkType <= 5 && l.SourceType == 0; }
bool buttonFileIsFile(const TButtonInfo &b) { return b.ButtonType >= 0 && b.ButtonType <= 2 && b.SourceType == 0; }
bool videoFileIsFile(const TVideoInfo &v) { return v.VideoType == 0; }

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString intText(int value) { return QString::number(value); }

// The name part of a path; "\" counts as a separator too, so books made on
// Windows find their media by name.
QString namePart(const QString &path)
{
    const int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(cut + 1);
}

// The sound file the book holds for a source: the one its player loads.
QString bookAudioCopy(const QString &bookFolder, const QString &source)
{
    return bookFolder + BookAudioUrl(namePart(source));
}

using KeyValues = std::vector<std::pair<QString, QString>>;

// One record section read at once, answering as IniFile's readers would
// (first key of that name wins, case ignored); a book of many records then
// reads its file once per record instead of once per key.
class SectionReader
{
public:
    SectionReader(const IniFile &ini, const QString &section) : m_lines(ini.ReadSectionValues(section)) {}

    QString ReadString(const QString &key, const QString &defaultValue) const
    {
        for (const QString &line : m_lines) {
            const int eq = line.indexOf('=');
            if (line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1);
        }
        return defaultValue;
    }
    int ReadInteger(const QString &key, int defaultValue) const
    {
        return IniFile::ParseInteger(ReadString(key, QString()), defaultValue);
    }
    bool ReadBool(const QString &key, bool defaultValue) const { return ReadInteger(key, defaultValue ? 1 : 0) != 0; }

private:
    QStringList m_lines;
};

// Top, Left, Width, Height and PageNumber lead the sections of links, videos,
// buttons and galleries; a missing key keeps the new record's start value.
template <typename T>
KeyValues placementKeys(const T &r)
{
    return {{"Top", intText(r.Top)},
            {"Left", intText(r.Left)},
            {"Width", intText(r.Width)},
            {"Height", intText(r.Height)},
            {"PageNumber", intText(r.PageNumber)}};
}

template <typename T>
void readPlacement(const SectionReader &r, T &record)
{
    record.Top = r.ReadInteger("Top", record.Top);
    record.Left = r.ReadInteger("Left", record.Left);
    record.Width = r.ReadInteger("Width", record.Width);
    record.Height = r.ReadInteger("Height", record.Height);
    record.PageNumber = r.ReadInteger("PageNumber", record.PageNumber);
}

QString writeError(const IniFile &ini)
{
    return QStringLiteral("Cannot write the project file \"%1\".").arg(ini.FileName());
}

// The common steps of every kind: erase the old record sections, write Count,
// then each record's keys in their order; all in memory, saved in one write.
template <typename T>
bool saveKind(const QString &kind, const RecordList<T> &list, IniFile &ini, QString *errorText,
              const std::function<KeyValues(const T &)> &keysOf)
{
    ini.BeginUpdate();
    const int oldCount = ini.ReadInteger(kind, "Count", 0);
    for (int n = 0; n < oldCount; ++n)
        ini.EraseSection(kind + QString::number(n));
    ini.WriteInteger(kind, "Count", static_cast<int>(list.size()));
    for (size_t n = 0; n < list.size(); ++n) {
        QStringList lines;
        for (const auto &[key, value] : keysOf(*list[n]))
            lines << key + "=" + value;
        // Replaces a stray section of that name beyond the old Count as well.
        ini.WriteSection(kind + QString::number(n), lines);
    }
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
    IniFile snapshot(ini);
    snapshot.BeginUpdate();
    return snapshot;
}

} // namespace

int MaxAudioId(const BookState &book) { return MaxRecordId(book.FAudioInfos); }
int MaxLinkId(const BookState &book) { return MaxRecordId(book.FLinkInfos); }
int MaxVideoId(const BookState &book) { return MaxRecordId(book.FVideoInfos); }
int MaxButtonId(const BookState &book) { return MaxRecordId(book.FButtonInfos); }
int MaxGalleryId(const BookState &book) { return MaxRecordId(book.FGalleryInfos); }

TAudioInfo *FindAudioInfo(const BookState &book, int id) { return FindRecordById(book.FAudioInfos, id); }
TLinkInfo *FindLinkInfo(const BookState &book, int id) { return FindRecordById(book.FLinkInfos, id); }
TVideoInfo *FindVideoInfo(const BookState &book, int id) { return FindRecordById(book.FVideoInfos, id); }
TButtonInfo *FindButtonInfo(const BookState &book, int id) { return FindRecordById(book.FButtonInfos, id); }
TGalleryInfo *FindGalleryInfo(const BookState &book, int id) { return FindRecordById(book.FGalleryInfos, id); }

void ClearPageObjectRecords(BookState &book)
{
    book.FAudioInfos.clear();
    book.FLinkInfos.clear();
    book.FVideoInfos.clear();
    book.FButtonInfos.clear();
    book.FGalleryInfos.clear();
}

QString StoredBookPath(const QString &path, const QString &bookFolder)
{
    if (path.isEmpty() || bookFolder.isEmpty() || QDir::isRelativePath(path))
        return path;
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
    const QString candidate = QDir::cleanPath(IncludeTrailingSlash(bookFolder) + stored);
    return QFileInfo::exists(candidate) ? candidate : stored;
}

void MoveRecordPaths(BookState &book, const QString &oldFolder, const QString &newFolder)
{
    if (oldFolder.isEmpty() || newFolder.isEmpty())
        return;
    const QString from = QDir::cleanPath(oldFolder) + '/';
    const QString to = QDir::cleanPath(newFolder) + '/';
    if (from == to)
        return;
    auto move = [&](QString &path) {
        if (!path.isEmpty() && !QDir::isRelativePath(path)) {
            const QString clean = QDir::cleanPath(path);
            if (clean.startsWith(from))
                path = to + clean.mid(from.size());
        }
    };
    for (auto &a : book.FAudioInfos)
        move(a->FileName);
    for (auto &l : book.FLinkInfos)
        if (linkUrlIsFile(*l))
            move(l->URL);
    for (auto &v : book.FVideoInfos)
        if (videoFileIsFile(*v))
            move(v->FileName);
    for (auto &b : book.FButtonInfos) {
        move(b->IconFileName);
        if (buttonFileIsFile(*b))
            move(b->FileName);
    }
    for (auto &g : book.FGalleryInfos) {
        for (QString &f : g->ImageFileName)
            move(f);
        move(g->ThumbnailFileName);
    }
}

// ---- saving ---------------------------------------------------------------

bool SaveAudioSections(const BookState &book, IniFile &ini, QString *errorText)
{
    const QString folder = book.FProjectFolder;
    return saveKind<TAudioInfo>(kAudio, book.FAudioInfos, ini, errorText, [&](const TAudioInfo &a) {
        return KeyValues{{"Top", intText(a.Top)},
                         {"Left", intText(a.Left)},
                         {"PageNumber", intText(a.PageNumber)},
                         {"FileName", StoredBookPath(a.FileName, folder)},
                         {"AutoRepeat", boolText(a.AutoRepeat)},
                         {"ShowControl", boolText(a.ShowControl)}};
    });
}

bool SaveLinkSections(const BookState &book, IniFile &ini, QString *errorText)
{
    const QString folder = book.FProjectFolder;
    return saveKind<TLinkInfo>(kLink, book.FLinkInfos, ini, errorText, [&](const TLinkInfo &l) {
        KeyValues kv = placementKeys(l);
        kv.insert(kv.end(), {{"LinkType", intText(l.LinkType)},
                             {"Target", l.Target},
                             {"SourceType", intText(l.SourceType)}});
        if (isLinkMessage(l.LinkType)) {
            kv.emplace_back("URL", encodeMessage(l.URL));
            kv.emplace_back("URLDecoded", "1");
        } else {
            kv.emplace_back("URL", linkUrlIsFile(l) ? StoredBookPath(l.URL, folder) : l.URL);
        }
        kv.insert(kv.end(), {{"WindowColor", intText(l.WindowColor)},
                             {"RolloutColor", intText(l.RolloutColor)},
                             {"RolloutOpacity", intText(l.RolloutOpacity)},
                             {"RolloverOpacity", intText(l.RolloverOpacity)},
                             {"RolloverText", l.RolloverText},
                             {"RolloverColor", intText(l.RolloverColor)},
                             {"PopupWidth", intText(l.PopupWidth)},
                             {"PopupHeight", intText(l.PopupHeight)}});
        return kv;
    });
}

bool SaveVideoSections(const BookState &book, IniFile &ini, QString *errorText)
{
    const QString folder = book.FProjectFolder;
    return saveKind<TVideoInfo>(kVideo, book.FVideoInfos, ini, errorText, [&](const TVideoInfo &v) {
        KeyValues kv = placementKeys(v);
        kv.insert(kv.end(), {{"FileName", videoFileIsFile(v) ? StoredBookPath(v.FileName, folder) : v.FileName},
                             {"URL", v.URL},
                             {"ThumbnialFileName", v.ThumbnailFileName},
                             {"AutoPlay", boolText(v.AutoPlay)},
                             {"AutoRepeat", boolText(v.AutoRepeat)},
                             {"ShowControl", boolText(v.ShowControl)},
                             {"PauseWhenFlip", boolText(v.PauseWhenFlip)},
                             {"VideoType", intText(v.VideoType)}});
        return kv;
    });
}

bool SaveButtonSections(const BookState &book, IniFile &ini, QString *errorText)
{
    const QString folder = book.FProjectFolder;
    return saveKind<TButtonInfo>(kButton, book.FButtonInfos, ini, errorText, [&](const TButtonInfo &b) {
        KeyValues kv = placementKeys(b);
        kv.insert(kv.end(), {{"IconFileName", StoredBookPath(b.IconFileName, folder)},
                             {"ButtonType", intText(b.ButtonType)},
                             {"WhenRollover", intText(b.WhenRollover)},
                             {"SourceType", intText(b.SourceType)}});
        if (isButtonMessage(b.ButtonType)) {
            kv.emplace_back("FileNameDecoded", "1");
            kv.emplace_back("FileName", encodeMessage(b.FileName));
        } else {
            kv.emplace_back("FileName", buttonFileIsFile(b) ? StoredBookPath(b.FileName, folder) : b.FileName);
        }
        kv.insert(kv.end(), {{"CustomIcon", boolText(b.CustomIcon)},
                             {"RolloverText", b.RolloverText},
                             {"Target", b.Target},
                             {"PopupWidth", intText(b.PopupWidth)},
                             {"PopupHeight", intText(b.PopupHeight)},
                             {"WindowColor", intText(b.WindowColor)}});
        return kv;
    });
}

bool SaveGallerySections(const BookState &book, IniFile &ini, QString *errorText)
{
    const QString folder = book.FProjectFolder;
    return saveKind<TGalleryInfo>(kGallery, book.FGalleryInfos, ini, errorText, [&](const TGalleryInfo &g) {
        KeyValues kv = placementKeys(g);
        kv.emplace_back("ImageCount", intText(g.ImageFileName.size()));
        for (int i = 0; i < g.ImageFileName.size(); ++i) {
            kv.emplace_back("ImageFileName" + QString::number(i), StoredBookPath(g.ImageFileName[i], folder));
            kv.emplace_back("ImageURL" + QString::number(i), g.ImageURL.value(i));
        }
        kv.insert(kv.end(), {{"ThumbnialFileName", StoredBookPath(g.ThumbnailFileName, folder)},
                             {"Duration", intText(g.Duration)},
                             {"BackgroundColor", intText(g.BackgroundColor)},
                             {"ShowControlBar", boolText(g.ShowControlBar)},
                             {"ShowBackground", boolText(g.ShowBackground)}});
        return kv;
    });
}

bool SavePageObjectSections(const BookState &book, IniFile &ini, QString *errorText)
{
    return SaveAudioSections(book, ini, errorText) && SaveLinkSections(book, ini, errorText)
        && SaveVideoSections(book, ini, errorText) && SaveButtonSections(book, ini, errorText)
        && SaveGallerySections(book, ini, errorText);
}

// ---- loading --------------------------------------------------------------

void LoadAudioSections(BookState &book, const IniFile &file, const PageObjectLoadContext &context)
{
    const IniFile ini = snapshotOf(file);
    const QString folder = book.FProjectFolder;
    const int count = ini.ReadInteger(kAudio, "Count", 0);
    for (int n = 0; n < count; ++n) {
        const SectionReader r(ini, kAudio + QString::number(n));
        auto a = std::make_unique<TAudioInfo>();
        a->Id = n;
        a->FileName = ResolvedBookPath(r.ReadString("FileName", QString()), folder);
        a->PageNumber = r.ReadInteger("PageNumber", 0);
        a->Left = r.ReadInteger("Left", context.audioIconOrigin.x() + 5);
        a->Top = r.ReadInteger("Top", context.audioIconOrigin.y() + 5);
        a->AutoRepeat = r.ReadBool("AutoRepeat", false);
        a->ShowControl = r.ReadBool("ShowControl", false);
        if (!QFileInfo::exists(a->FileName)) {
            // The book keeps its own copy of every sound; use it when the
            // source is gone (another machine, a deleted original).
            const QString copy = bookAudioCopy(folder, a->FileName);
            if (a->FileName.isEmpty() || folder.isEmpty() || !QFileInfo::exists(copy))
                continue;
            a->FileName = copy;
        }
        book.FAudioInfos.push_back(std::move(a));
    }
}

void LoadLinkSections(BookState &book, const IniFile &file, const PageObjectLoadContext &context)
{
    const IniFile ini = snapshotOf(file);
    const QString folder = book.FProjectFolder;
    const int count = ini.ReadInteger(kLink, "Count", 0);
    if (count < 1) {
        if (context.readHotlinksXml)
            context.readHotlinksXml(book);
        return;
    }
    for (int n = 0; n < count; ++n) {
        const SectionReader r(ini, kLink + QString::number(n));
        auto l = std::make_unique<TLinkInfo>();
        l->Id = n;
        readPlacement(r, *l);
        l->LinkType = r.ReadInteger("LinkType", 0);
        l->Target = r.ReadString("Target", "_self");
        l->SourceType = r.ReadInteger("SourceType", 0);
        l->URL = r.ReadString("URL", QString());
        if (r.ReadBool("URLDecoded", false))
            l->URL = decodeMessage(l->URL);
        else if (linkUrlIsFile(*l))
            l->URL = ResolvedBookPath(l->URL, folder);
        l->WindowColor = r.ReadInteger("WindowColor", 8421504);
        l->RolloutColor = r.ReadInteger("RolloutColor", 65535);
        l->RolloutOpacity = r.ReadInteger("RolloutOpacity", 10);
        l->RolloverOpacity = r.ReadInteger("RolloverOpacity", 30);
        l->RolloverText = r.ReadString("RolloverText", QString());
        l->RolloverColor = r.ReadInteger("RolloverColor", 65535);
        l->PopupWidth = r.ReadInteger("PopupWidth", 0);
        l->PopupHeight = r.ReadInteger("PopupHeight", 0);
        book.FLinkInfos.push_back(std::move(l));
    }
}

void LoadVideoSections(BookState &book, const IniFile &file, const PageObjectLoadContext &)
{
    const IniFile ini = snapshotOf(file);
    const QString folder = book.FProjectFolder;
    const int count = ini.ReadInteger(kVideo, "Count", 0);
    for (int n = 0; n < count; ++n) {
        const SectionReader r(ini, kVideo + QString::number(n));
        auto v = std::make_unique<TVideoInfo>();
        v->Id = n;
        readPlacement(r, *v);
        v->FileName = r.ReadString("FileName", QString());
        QString name = namePart(v->FileName);
        const int dot = name.lastIndexOf('.');
        if (dot >= 0)
            name.truncate(dot);
        v->URL = r.ReadString("URL", "content/videos/" + name + ".flv");
        v->ThumbnailFileName = r.ReadString("ThumbnialFileName", QString());
        v->AutoPlay = r.ReadBool("AutoPlay", true);
        v->AutoRepeat = r.ReadBool("AutoRepeat", false);
        v->ShowControl = r.ReadBool("ShowControl", true);
        v->PauseWhenFlip = r.ReadBool("PauseWhenFlip", false);
        v->VideoType = r.ReadInteger("VideoType", 0);
        if (videoFileIsFile(*v))
            v->FileName = ResolvedBookPath(v->FileName, folder);
        book.FVideoInfos.push_back(std::move(v));
    }
}

void LoadButtonSections(BookState &book, const IniFile &file, const PageObjectLoadContext &context)
{
    const IniFile ini = snapshotOf(file);
    const QString folder = book.FProjectFolder;
    const int count = ini.ReadInteger(kButton, "Count", 0);
    for (int n = 0; n < count; ++n) {
        const SectionReader r(ini, kButton + QString::number(n));
        auto b = std::make_unique<TButtonInfo>();
        b->Id = n;
        readPlacement(r, *b);
        b->IconFileName = ResolvedBookPath(r.ReadString("IconFileName", QString()), folder);
        b->ButtonType = r.ReadInteger("ButtonType", 0);
        b->WhenRollover = r.ReadInteger("WhenRollover", 0);
        b->SourceType = r.ReadInteger("SourceType", 0);
        b->FileName = r.ReadString("FileName", QString());
        if (r.ReadBool("FileNameDecoded", false))
            b->FileName = decodeMessage(b->FileName);
        else if (buttonFileIsFile(*b))
            b->FileName = ResolvedBookPath(b->FileName, folder);
        b->CustomIcon = r.ReadBool("CustomIcon", false);
        b->RolloverText = r.ReadString("RolloverText", QString());
        b->Target = r.ReadString("Target", QString());
        b->PopupWidth = r.ReadInteger("PopupWidth", 0);
        b->PopupHeight = r.ReadInteger("PopupHeight", 0);
        b->WindowColor = r.ReadInteger("WindowColor", 8421504);
        if (!QFileInfo::exists(b->IconFileName)) {
            const QString copy = folder + "content/images/" + namePart(b->IconFileName);
            if (!folder.isEmpty() && !namePart(b->IconFileName).isEmpty() && QFileInfo::exists(copy)) {
                b->IconFileName = copy;
            } else {
                prompter().MessageBox(QStringLiteral("The following file is not found:\r\n\r\n%1\r\n\r\n"
                                                     "The button using this file was removed from this project.")
                                          .arg(b->IconFileName),
                                      context.warningCaption, TMsgButtons::Ok, TMsgIcon::Warning);
                continue;
            }
        }
        book.FButtonInfos.push_back(std::move(b));
    }
}

void LoadGallerySections(BookState &book, const IniFile &file, const PageObjectLoadContext &)
{
    const IniFile ini = snapshotOf(file);
    const QString folder = book.FProjectFolder;
    const int count = ini.ReadInteger(kGallery, "Count", 0);
    // A picture whose source is gone is taken from the book's own copy.
    auto resolvePicture = [&](const QString &stored) {
        const QString path = ResolvedBookPath(stored, folder);
        if (path.isEmpty() || folder.isEmpty() || QFileInfo::exists(path))
            return path;
        const QString copy = folder + "content/images/" + namePart(path);
        return QFileInfo::exists(copy) ? copy : path;
    };
    for (int n = 0; n < count; ++n) {
        const SectionReader r(ini, kGallery + QString::number(n));
        auto g = std::make_unique<TGalleryInfo>();
        g->Id = n;
        readPlacement(r, *g);
        const int images = std::max(0, r.ReadInteger("ImageCount", 0));
        for (int i = 0; i < images; ++i) {
            g->ImageFileName << resolvePicture(r.ReadString("ImageFileName" + QString::number(i), QString()));
            g->ImageURL << r.ReadString("ImageURL" + QString::number(i), QString());
        }
        g->ThumbnailFileName = resolvePicture(r.ReadString("ThumbnialFileName", QString()));
        g->Duration = r.ReadInteger("Duration", 3);
        g->BackgroundColor = r.ReadInteger("BackgroundColor", 0);
        g->ShowControlBar = r.ReadBool("ShowControlBar", true);
        g->ShowBackground = r.ReadBool("ShowBackground", false);
        book.FGalleryInfos.push_back(std::move(g));
    }
}

void LoadPageObjectSections(BookState &book, const IniFile &ini, const PageObjectLoadContext &context)
{
    LoadAudioSections(book, ini, context);
    LoadLinkSections(book, ini, context);
    LoadVideoSections(book, ini, context);
    LoadButtonSections(book, ini, context);
    LoadGallerySections(book, ini, context);
}
