// Lookups shared by every kind of page-object record list.
#pragma once

#include "book/BookState.h"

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
