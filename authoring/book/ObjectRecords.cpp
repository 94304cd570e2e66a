#include "book/ObjectRecords.h"

#include "book/RecordLists.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

// Calls f with the kind's record list.
template <typename F>
decltype(auto) WithList(BookState &book, ObjectKind kind, F &&f)
{
    switch (kind) {
    case ObjectKind::Audio: return f(book.FAudioInfos);
    case ObjectKind::Link: return f(book.FLinkInfos);
    case ObjectKind::Video: return f(book.FVideoInfos);
    case ObjectKind::Button: return f(book.FButtonInfos);
    case ObjectKind::Gallery: break;
    }
    return f(book.FGalleryInfos);
}

template <typename T>
QRect Bounds(const T &record)
{
    if constexpr (std::is_same_v<T, TAudioInfo>)
        return QRect(record.Left, record.Top, 0, 0);
    else
        return QRect(record.Left, record.Top, record.Width, record.Height);
}

} // namespace

std::vector<int> ObjectIds(const BookState &book, ObjectKind kind)
{
    return WithList(const_cast<BookState &>(book), kind, [](const auto &list) {
        std::vector<int> ids;
        for (const auto &record : list)
            ids.push_back(record->Id);
        return ids;
    });
}

bool ObjectPlace(const BookState &book, ObjectKind kind, int id, RecordPlace *place)
{
    return WithList(const_cast<BookState &>(book), kind, [&](const auto &list) {
        const auto *record = FindRecordById(list, id);
        if (!record)
            return false;
        *place = {record->PageNumber, Bounds(*record)};
        return true;
    });
}

bool SetObjectPlace(BookState &book, ObjectKind kind, int id, const RecordPlace &place)
{
    return WithList(book, kind, [&](auto &list) {
        auto *record = FindRecordById(list, id);
        if (!record)
            return false;
        record->PageNumber = place.PageNumber;
        record->Left = place.Bounds.left();
        record->Top = place.Bounds.top();
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(record)>, TAudioInfo>) {
            record->Width = place.Bounds.width();
            record->Height = place.Bounds.height();
        }
        return true;
    });
}

bool RemoveObjectRecord(BookState &book, ObjectKind kind, int id)
{
    return WithList(book, kind, [&](auto &list) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->Id == id) {
                list.erase(std::next(it).base());
                return true;
            }
        return false;
    });
}

int PasteObjectCopy(BookState &book, ObjectKind kind, int id, const SpreadGeometry &view)
{
    return WithList(book, kind, [&](auto &list) {
        const auto *original = FindRecordById(list, id);
        if (!original)
            return 0;
        using Record = std::remove_const_t<std::remove_pointer_t<decltype(original)>>;
        auto copy = std::make_unique<Record>(*original);
        copy->Id = MaxRecordId(list) + 1;
        if constexpr (std::is_same_v<Record, TAudioInfo>) {
            copy->PageNumber = view.LeftPage > 0 ? view.LeftPage : 1;
            copy->Left = PasteAudioLeft(view, MaxAudioLeft(book, copy->PageNumber));
            copy->Top = view.Left.Bounds.top() + 5;
        } else {
            copy->PageNumber = PastePage(view, copy->PageNumber);
            copy->Left += PasteOffset(kind);
            copy->Top += PasteOffset(kind);
        }
        const int newId = copy->Id;
        list.push_back(std::move(copy));
        return newId;
    });
}
