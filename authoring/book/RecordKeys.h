// The keys of a page-object record's section in the project file, one
// table per record type in the order they are written: how each value is
// written and read back. A key read from a section that lacks it keeps the
// new record's start value (PageObjects.h); audio Left and Top start at the
// icon origin. Saving, loading and the checks of the kinds all go through
// these tables (book/PageObjectSections.h).
#pragma once

#include "book/ObjectKinds.h"
#include "book/PageObjects.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class IniFile;

using KeyValues = std::vector<std::pair<QString, QString>>;

// One record section read at once, answering as IniFile's readers would
// (first key of that name wins, case ignored); a book of many records then
// reads its file once per record instead of once per key.
class SectionReader
{
public:
    SectionReader(const IniFile &ini, const QString &section);

    QString ReadString(const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &key, int defaultValue) const;
    bool ReadBool(const QString &key, bool defaultValue) const;

private:
    QStringList m_lines;
};

// What writing and reading keys needs besides the record.
struct RecordKeyContext
{
    QString BookFolder;      // files inside it are stored relative to it
    QPoint AudioIconOrigin;  // an audio record without Left/Top gets this point moved by 5, 5
};

// One value of a record: the key that names it and how it is written (with
// any keys that travel with it, such as a message's flag) and read.
template <typename T>
struct RecordKey
{
    QString Key;
    std::function<void(const T &, const RecordKeyContext &, KeyValues &)> Write;
    std::function<void(const SectionReader &, T &, const RecordKeyContext &)> Read;
};

// The record type of each kind with its key table.
template <typename T>
struct RecordKind;

#define QUILLORA_RECORD_KIND(Record, KindValue)                                                                  \
    template <>                                                                                                  \
    struct RecordKind<Record>                                                                                    \
    {                                                                                                            \
        static constexpr ObjectKind Kind = KindValue;                                                            \
        static const std::vector<RecordKey<Record>> &Keys();                                                     \
    };
QUILLORA_RECORD_KIND(TAudioInfo, ObjectKind::Audio)
QUILLORA_RECORD_KIND(TLinkInfo, ObjectKind::Link)
QUILLORA_RECORD_KIND(TVideoInfo, ObjectKind::Video)
QUILLORA_RECORD_KIND(TButtonInfo, ObjectKind::Button)
QUILLORA_RECORD_KIND(TGalleryInfo, ObjectKind::Gallery)
#undef QUILLORA_RECORD_KIND

// The section lines of a record, in the table's order.
template <typename T>
KeyValues RecordKeyValues(const T &record, const RecordKeyContext &context)
{
    KeyValues values;
    for (const RecordKey<T> &key : RecordKind<T>::Keys())
        key.Write(record, context, values);
    return values;
}

// Reads every key of the table into the record.
template <typename T>
void ReadRecordKeys(const SectionReader &section, T &record, const RecordKeyContext &context)
{
    for (const RecordKey<T> &key : RecordKind<T>::Keys())
        key.Read(section, record, context);
}

// The keys of the table, in order.
template <typename T>
QStringList RecordKeyNames()
{
    QStringList names;
    for (const RecordKey<T> &key : RecordKind<T>::Keys())
        names << key.Key;
    return names;
}
