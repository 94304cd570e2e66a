/*
 * Reaches a kind's record list through WithRecordList, which passes a generic lambda the list of
 * the chosen kind, so each operation is written once for all five record types. Reads go through
 * BookState; adding and removing go through BookDocument::EditObjects. Pasted and new records
 * alike get the list's largest Id plus one, and lookups by Id go through FindRecordById.
 */
#include "book/ObjectRecords.h"

#include "book/BookDocument.h"
#include "book/RecordLists.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

// Gives the record the list's next Id, appends it and returns the Id.
template <typename T>
int AppendRecord(RecordList<T> &list, std::unique_ptr<T> record)
{
    // The Id is read back from the record before push_back moves it away.
    record->Id = MaxRecordId(list) + 1;
    const int id = record->Id;
    list.push_back(std::move(record));
    return id;
}

template <typename T>
QRect Bounds(const T &record)
{
    // Audio records carry no width or height, so their bounds are an empty rect at the icon's
    // place. if constexpr keeps the other branch from compiling for TAudioInfo.
    if constexpr (std::is_same_v<T, TAudioInfo>)
        return QRect(record.Left, record.Top, 0, 0);
    else
        return QRect(record.Left, record.Top, record.Width, record.Height);
}

} // namespace

std::vector<int> ObjectIds(const BookState &book, ObjectKind kind)
{
    // WithRecordList returns whatever the lambda returns, here the Id vector.
    return WithRecordList(book.Objects(), kind, [](const auto &list) {
        std::vector<int> ids;
        for (const auto &record : list)
            ids.push_back(record->Id);
        return ids;
    });
}

bool ObjectPlace(const BookState &book, ObjectKind kind, int id, RecordPlace *place)
{
    return WithRecordList(book.Objects(), kind, [&](const auto &list) {
        const auto *record = FindRecordById(list, id);
        // On a missing Id, place is left untouched.
        if (!record)
            return false;
        *place = {record->PageNumber, Bounds(*record)};
        return true;
    });
}

bool SetObjectPlace(BookState &book, ObjectKind kind, int id, const RecordPlace &place)
{
    return WithRecordList(book.Objects(), kind, [&](auto &list) {
        auto *record = FindRecordById(list, id);
        if (!record)
            return false;
        record->PageNumber = place.PageNumber;
        record->Left = place.Bounds.left();
        record->Top = place.Bounds.top();
        // The pointer's type names the record type. For audio the width and height in place are
        // dropped.
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(record)>, TAudioInfo>) {
            record->Width = place.Bounds.width();
            record->Height = place.Bounds.height();
        }
        return true;
    });
}

bool RemoveObjectRecord(BookDocument &book, ObjectKind kind, int id)
{
    return WithRecordList(book.EditObjects(), kind, [&](auto &list) {
        // Searching from the end removes the last record with that Id. std::next(it).base() is the
        // forward iterator to that same element, and erasing it frees the record.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->Id == id) {
                list.erase(std::next(it).base());
                return true;
            }
        return false;
    });
}

int PasteObjectCopy(BookDocument &book, ObjectKind kind, int id, const SpreadGeometry &view)
{
    return WithRecordList(book.EditObjects(), kind, [&](auto &list) {
        const auto *original = FindRecordById(list, id);
        if (!original)
            return 0;
        using Record = std::remove_const_t<std::remove_pointer_t<decltype(original)>>;
        auto copy = std::make_unique<Record>(*original);
        if constexpr (std::is_same_v<Record, TAudioInfo>) {
            // An audio copy ignores the original's page: it goes on the left page, or page 1, at
            // the left picture's top plus 5.
            copy->PageNumber = view.LeftPage > 0 ? view.LeftPage : 1;
            // The copy is not yet in the list, so MaxAudioLeft counts only icons already on that
            // page.
            copy->Left = PasteAudioLeft(view, MaxAudioLeft(book, copy->PageNumber));
            copy->Top = view.Left.Bounds.top() + 5;
        } else {
            copy->PageNumber = PastePage(view, copy->PageNumber);
            // A video at 100,200 is pasted at 150,250.
            copy->Left += PasteOffset(kind);
            copy->Top += PasteOffset(kind);
        }
        return AppendRecord(list, std::move(copy));
    });
}

int AppendObjectRecord(BookDocument &book, std::unique_ptr<TAudioInfo> record)
{
    // Each overload picks the list matching its record type, so a record can only land in its own
    // kind's list.
    return AppendRecord(book.EditObjects().FAudioInfos, std::move(record));
}

int AppendObjectRecord(BookDocument &book, std::unique_ptr<TLinkInfo> record)
{
    return AppendRecord(book.EditObjects().FLinkInfos, std::move(record));
}

int AppendObjectRecord(BookDocument &book, std::unique_ptr<TVideoInfo> record)
{
    return AppendRecord(book.EditObjects().FVideoInfos, std::move(record));
}

int AppendObjectRecord(BookDocument &book, std::unique_ptr<TButtonInfo> record)
{
    return AppendRecord(book.EditObjects().FButtonInfos, std::move(record));
}

int AppendObjectRecord(BookDocument &book, std::unique_ptr<TGalleryInfo> record)
{
    return AppendRecord(book.EditObjects().FGalleryInfos, std::move(record));
}
