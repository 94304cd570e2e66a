/*
 * Describes, for each kind of page-object record, the keys of its INI section and how each field
 * is written to them and read back. SectionReader fetches a section's lines once and finds keys in
 * them. The small templates turn a field pointer into a RecordKey: one lambda that appends the
 * name and value to KeyValues, and one that reads the key back, mostly with the field's current
 * value as its default. Each RecordKind<T>::Keys builds its list once, in a function-local static,
 * in the order the keys are written. Where a default or a stored form depends on other fields, it
 * swaps in its own lambdas.
 */
#include "book/RecordKeys.h"

#include "book/GalleryPictures.h"
#include "book/PageObjectSections.h"
#include "common/IniFile.h"

#include <QFileInfo>

#include <algorithm>

// The lines of the section, as "key=value", are read once here; every later lookup scans this
// copy.
SectionReader::SectionReader(const IniFile &ini, const QString &section) : m_lines(ini.ReadSectionValues(section)) {}

QString SectionReader::ReadString(const QString &key, const QString &defaultValue) const
{
    for (const QString &line : m_lines) {
        const int eq = line.indexOf('=');
        // The first matching line wins, and the key's case is ignored, so "top=5" answers "Top".
        if (line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return defaultValue;
}

int SectionReader::ReadInteger(const QString &key, int defaultValue) const
{
    // A missing key reaches ParseInteger as an empty text, together with the default.
    return IniFile::ParseInteger(ReadString(key, QString()), defaultValue);
}

bool SectionReader::ReadBool(const QString &key, bool defaultValue) const
{
    // Any nonzero number reads as true; the bool default goes in as 1 or 0.
    return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

namespace {

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString intText(int value) { return QString::number(value); }

// Message texts may hold line breaks, so they are kept as Base64 of their bytes.
QString encodeMessage(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }
// This undoes encodeMessage: "a\nb" is stored as "YQpi" and reads back with its line break.
QString decodeMessage(const QString &stored) { return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1())); }

// ---- keys of one field, by the field's type -------------------------------

template <typename T>
RecordKey<T> intKey(const char *key, int32_t T::*field)
{
    // The name is converted once and captured by both lambdas, so a key is read under the same
    // name it was written with.
    const QString name = QString::fromLatin1(key);
    return {name,
            [name, field](const T &r, const RecordKeyContext &, KeyValues &kv) {
                kv.emplace_back(name, intText(r.*field));
            },
            [name, field](const SectionReader &s, T &r, const RecordKeyContext &) {
                // The field's current value is the default, so a missing key leaves whatever the
                // record held before.
                r.*field = s.ReadInteger(name, r.*field);
            }};
}

// A type code: its stored number, whatever the number.
template <typename T, typename E>
RecordKey<T> codeKey(const char *key, E T::*field)
{
    const QString name = QString::fromLatin1(key);
    return {name,
            [name, field](const T &r, const RecordKeyContext &, KeyValues &kv) {
                kv.emplace_back(name, intText(StoredCode(r.*field)));
            },
            [name, field](const SectionReader &s, T &r, const RecordKeyContext &) {
                // With no key stored, the field's own code goes through StoredCode and back, so it
                // keeps its value.
                r.*field = FromStoredCode<E>(s.ReadInteger(name, StoredCode(r.*field)));
            }};
}

template <typename T>
RecordKey<T> boolKey(const char *key, bool T::*field)
{
    const QString name = QString::fromLatin1(key);
    return {name,
            [name, field](const T &r, const RecordKeyContext &, KeyValues &kv) {
                kv.emplace_back(name, boolText(r.*field));
            },
            [name, field](const SectionReader &s, T &r, const RecordKeyContext &) {
                r.*field = s.ReadBool(name, r.*field);
            }};
}

template <typename T>
RecordKey<T> textKey(const char *key, QString T::*field)
{
    const QString name = QString::fromLatin1(key);
    return {name,
            [name, field](const T &r, const RecordKeyContext &, KeyValues &kv) { kv.emplace_back(name, r.*field); },
            [name, field](const SectionReader &s, T &r, const RecordKeyContext &) {
                // A missing text key keeps the field as it was.
                r.*field = s.ReadString(name, r.*field);
            }};
}

// A file: relative to the book folder when it lies inside it.
template <typename T>
RecordKey<T> pathKey(const char *key, QString T::*field)
{
    const QString name = QString::fromLatin1(key);
    return {name,
            [name, field](const T &r, const RecordKeyContext &c, KeyValues &kv) {
                kv.emplace_back(name, StoredBookPath(r.*field, c.BookFolder));
            },
            [name, field](const SectionReader &s, T &r, const RecordKeyContext &c) {
                // Unlike the other kinds, the read ignores the field's current value. It resolves
                // what is stored, an empty text when the key is missing.
                r.*field = ResolvedBookPath(s.ReadString(name, QString()), c.BookFolder);
            }};
}

// Top, Left, Width, Height and PageNumber lead the sections of links, videos,
// buttons and galleries.
template <typename T>
std::vector<RecordKey<T>> placementKeys()
{
    // These five keys come first in the sections that use them; the record-specific keys follow
    // through joined.
    return {intKey("Top", &T::Top), intKey("Left", &T::Left), intKey("Width", &T::Width), intKey("Height", &T::Height),
            intKey("PageNumber", &T::PageNumber)};
}

template <typename T>
std::vector<RecordKey<T>> joined(std::vector<RecordKey<T>> first, std::vector<RecordKey<T>> rest)
{
    // Both lists come by value, so the static lists built from them share nothing.
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// A gallery picture is the book's copy. A picture from elsewhere (named by
// a book of an earlier version) is the copy that version made of it, when
// it is there: the original, changed or gone since, is not read again.
QString galleryPicture(const QString &stored, const QString &folder)
{
    const QString path = ResolvedBookPath(stored, folder);
    // An empty path, a record with no book folder, or a picture already inside the book is
    // returned as resolved.
    if (path.isEmpty() || folder.isEmpty() || IsBookPicture(folder, path))
        return path;
    const QString copy = EarlierBookCopy(folder, path);
    // When the earlier copy is gone, the resolved path itself is used.
    return QFileInfo::exists(copy) ? copy : path;
}

} // namespace

const std::vector<RecordKey<TAudioInfo>> &RecordKind<TAudioInfo>::Keys()
{
    using A = TAudioInfo;
    // Without Left and Top the icon goes beside the left page picture's corner.
    static const std::vector<RecordKey<A>> keys = [] {
        // Only Read is replaced; Write stays intKey's. A missing key is placed 5 pixels in from
        // the icon origin: an origin of (100, 40) gives Top 45 and Left 105.
        RecordKey<A> top = intKey("Top", &A::Top);
        top.Read = [](const SectionReader &s, A &r, const RecordKeyContext &c) {
            r.Top = s.ReadInteger("Top", c.AudioIconOrigin.y() + 5);
        };
        RecordKey<A> left = intKey("Left", &A::Left);
        left.Read = [](const SectionReader &s, A &r, const RecordKeyContext &c) {
            r.Left = s.ReadInteger("Left", c.AudioIconOrigin.x() + 5);
        };
        // Audio has no Width or Height, so placementKeys is not used here.
        return std::vector<RecordKey<A>>{top,
                                         left,
                                         intKey("PageNumber", &A::PageNumber),
                                         pathKey("FileName", &A::FileName),
                                         boolKey("AutoRepeat", &A::AutoRepeat),
                                         boolKey("ShowControl", &A::ShowControl)};
    }();
    return keys;
}

const std::vector<RecordKey<TLinkInfo>> &RecordKind<TLinkInfo>::Keys()
{
    using L = TLinkInfo;
    static const std::vector<RecordKey<L>> keys = [] {
        // A message is stored as Base64 with its flag after it; a book file
        // relative to the book folder.
        const RecordKey<L> url{
            QStringLiteral("URL"),
            [](const L &r, const RecordKeyContext &c, KeyValues &kv) {
                // A message goes as Base64 with URLDecoded=1 after it. Any other URL is kept as
                // text, made relative only when it names a book file.
                if (IsMessageAction(ActionOf(r))) {
                    kv.emplace_back("URL", encodeMessage(r.URL));
                    kv.emplace_back("URLDecoded", "1");
                } else {
                    kv.emplace_back("URL", DestinationIsBookFile(r) ? StoredBookPath(r.URL, c.BookFolder) : r.URL);
                }
            },
            [](const SectionReader &s, L &r, const RecordKeyContext &c) {
                r.URL = s.ReadString("URL", QString());
                // The flag decides first; then a book file is resolved against the book folder;
                // any other URL stays as stored. Which case applies rests on LinkType and
                // SourceType, which come before URL in this list.
                if (s.ReadBool("URLDecoded", false))
                    r.URL = decodeMessage(r.URL);
                else if (DestinationIsBookFile(r))
                    r.URL = ResolvedBookPath(r.URL, c.BookFolder);
            }};
        return joined(placementKeys<L>(),
                      {codeKey("LinkType", &L::LinkType), textKey("Target", &L::Target),
                       codeKey("SourceType", &L::SourceType), url, intKey("WindowColor", &L::WindowColor),
                       intKey("RolloutColor", &L::RolloutColor), intKey("RolloutOpacity", &L::RolloutOpacity),
                       intKey("RolloverOpacity", &L::RolloverOpacity), textKey("RolloverText", &L::RolloverText),
                       intKey("RolloverColor", &L::RolloverColor), intKey("PopupWidth", &L::PopupWidth),
                       intKey("PopupHeight", &L::PopupHeight)});
    }();
    return keys;
}

const std::vector<RecordKey<TVideoInfo>> &RecordKind<TVideoInfo>::Keys()
{
    using V = TVideoInfo;
    static const std::vector<RecordKey<V>> keys = [] {
        // The file is resolved against the book folder by the loader, once
        // VideoType says whether it is a file.
        const RecordKey<V> fileName{QStringLiteral("FileName"),
                                    [](const V &r, const RecordKeyContext &c, KeyValues &kv) {
                                        // Writing makes a book file relative. Reading keeps the
                                        // raw text, because VideoType comes last in this list and
                                        // is not yet read.
                                        kv.emplace_back("FileName", DestinationIsBookFile(r)
                                                                        ? StoredBookPath(r.FileName, c.BookFolder)
                                                                        : r.FileName);
                                    },
                                    [](const SectionReader &s, V &r, const RecordKeyContext &) {
                                        r.FileName = s.ReadString("FileName", QString());
                                    }};
        // Without a URL: the file's name in content/videos/ with ".flv".
        const RecordKey<V> url{
            QStringLiteral("URL"),
            [](const V &r, const RecordKeyContext &, KeyValues &kv) { kv.emplace_back("URL", r.URL); },
            [](const SectionReader &s, V &r, const RecordKeyContext &) {
                // The default URL is built from FileName, which comes before URL in this list. If
                // StoredPathName gives "intro.mp4", a missing URL becomes
                // "content/videos/intro.flv"; a name without a dot is used whole.
                QString name = StoredPathName(r.FileName);
                const int dot = name.lastIndexOf('.');
                if (dot >= 0)
                    name.truncate(dot);
                r.URL = s.ReadString("URL", "content/videos/" + name + ".flv");
            }};
        return joined(placementKeys<V>(),
                      {fileName, url, textKey("ThumbnialFileName", &V::ThumbnialFileName),
                       boolKey("AutoPlay", &V::AutoPlay), boolKey("AutoRepeat", &V::AutoRepeat),
                       boolKey("ShowControl", &V::ShowControl), boolKey("PauseWhenFlip", &V::PauseWhenFlip),
                       intKey("VideoType", &V::VideoType)});
    }();
    return keys;
}

const std::vector<RecordKey<TButtonInfo>> &RecordKind<TButtonInfo>::Keys()
{
    using B = TButtonInfo;
    static const std::vector<RecordKey<B>> keys = [] {
        // A message is stored as Base64 with its flag before it; a book file
        // relative to the book folder.
        const RecordKey<B> fileName{QStringLiteral("FileName"),
                                    [](const B &r, const RecordKeyContext &c, KeyValues &kv) {
                                        // Here FileNameDecoded is written before FileName, the
                                        // reverse of the link URL's order; reading looks the flag
                                        // up by name either way.
                                        if (IsMessageAction(ActionOf(r))) {
                                            kv.emplace_back("FileNameDecoded", "1");
                                            kv.emplace_back("FileName", encodeMessage(r.FileName));
                                        } else {
                                            kv.emplace_back("FileName", DestinationIsBookFile(r)
                                                                            ? StoredBookPath(r.FileName, c.BookFolder)
                                                                            : r.FileName);
                                        }
                                    },
                                    [](const SectionReader &s, B &r, const RecordKeyContext &c) {
                                        r.FileName = s.ReadString("FileName", QString());
                                        if (s.ReadBool("FileNameDecoded", false))
                                            r.FileName = decodeMessage(r.FileName);
                                        else if (DestinationIsBookFile(r))
                                            r.FileName = ResolvedBookPath(r.FileName, c.BookFolder);
                                    }};
        // ButtonType and SourceType come before fileName, so they are set when its read asks
        // DestinationIsBookFile.
        return joined(placementKeys<B>(),
                      {pathKey("IconFileName", &B::IconFileName), codeKey("ButtonType", &B::ButtonType),
                       intKey("WhenRollover", &B::WhenRollover), codeKey("SourceType", &B::SourceType), fileName,
                       boolKey("CustomIcon", &B::CustomIcon), textKey("RolloverText", &B::RolloverText),
                       textKey("Target", &B::Target), intKey("PopupWidth", &B::PopupWidth),
                       intKey("PopupHeight", &B::PopupHeight), intKey("WindowColor", &B::WindowColor)});
    }();
    return keys;
}

const std::vector<RecordKey<TGalleryInfo>> &RecordKind<TGalleryInfo>::Keys()
{
    using G = TGalleryInfo;
    static const std::vector<RecordKey<G>> keys = [] {
        // ImageCount sizes both lists; each picture has its file and address.
        const RecordKey<G> images{QStringLiteral("ImageCount"),
                                  [](const G &r, const RecordKeyContext &c, KeyValues &kv) {
                                      // Two pictures give ImageCount=2, then ImageFileName0,
                                      // ImageURL0, ImageFileName1 and ImageURL1. value(i) writes
                                      // an empty URL where the URL list is shorter than the file
                                      // list.
                                      kv.emplace_back("ImageCount", intText(r.ImageFileName.size()));
                                      for (int i = 0; i < r.ImageFileName.size(); ++i) {
                                          kv.emplace_back("ImageFileName" + QString::number(i),
                                                          StoredBookPath(r.ImageFileName[i], c.BookFolder));
                                          kv.emplace_back("ImageURL" + QString::number(i), r.ImageURL.value(i));
                                      }
                                  },
                                  [](const SectionReader &s, G &r, const RecordKeyContext &c) {
                                      // A negative count reads as none. Pictures are appended, so
                                      // they add to whatever the lists already hold.
                                      const int count = std::max(0, s.ReadInteger("ImageCount", 0));
                                      for (int i = 0; i < count; ++i) {
                                          r.ImageFileName << galleryPicture(
                                              s.ReadString("ImageFileName" + QString::number(i), QString()),
                                              c.BookFolder);
                                          r.ImageURL << s.ReadString("ImageURL" + QString::number(i), QString());
                                      }
                                  }};
        RecordKey<G> thumb = pathKey("ThumbnialFileName", &G::ThumbnialFileName);
        // The thumbnail is written like any path key but read through galleryPicture, as the
        // pictures are.
        thumb.Read = [](const SectionReader &s, G &r, const RecordKeyContext &c) {
            r.ThumbnialFileName = galleryPicture(s.ReadString("ThumbnialFileName", QString()), c.BookFolder);
        };
        // The order is placement, the pictures, then the thumbnail, then the rest.
        return joined(placementKeys<G>(),
                      {images, thumb, intKey("Duration", &G::Duration), intKey("BackgroundColor", &G::BackgroundColor),
                       boolKey("ShowControlBar", &G::ShowControlBar), boolKey("ShowBackground", &G::ShowBackground)});
    }();
    return keys;
}
