// Lookups shared by every kind of page-object record list, and the one
// place that pairs a kind with its list: a new kind adds its case to
// WithRecordList, and every walk over all lists takes it in.
#pragma once

#include "book/BookState.h"
#include "book/ObjectKinds.h"

// Calls f with the kind's record list (const when records is).
template <typename Records, typename F>
decltype(auto) WithRecordList(Records &records, ObjectKind kind, F &&f)
{
    switch (kind) {
    case ObjectKind::Audio: return f(records.FAudioInfos);
    case ObjectKind::Link: return f(records.FLinkInfos);
    case ObjectKind::Video: return f(records.FVideoInfos);
    case ObjectKind::Button: return f(records.FButtonInfos);
    case ObjectKind::Gallery: break;
    }
    return f(records.FGalleryInfos);
}

// Calls f with each kind's record list, in AllObjectKinds order.
template <typename Records, typename F>
void ForEachRecordList(Records &records, F &&f)
{
    for (const ObjectKind kind : AllObjectKinds)
        WithRecordList(records, kind, f);
}

// Largest Id of the list, 0 for an empty one.
template <typename T>
int MaxRecordId(const RecordList<T> &list)
{
    int result = 0;
    for (const auto &r : list)
        if (r->Id > result)
            result = r->Id;
    return result;
}

// The record with that Id, searched from the end; nullptr when none.
template <typename T>
T *FindRecordById(const RecordList<T> &list, int id)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->Id == id)
            return it->get();
    return nullptr;
}
