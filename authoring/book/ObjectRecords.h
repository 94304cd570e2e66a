// The page-object records seen through their kind and Id, as the on-page
// editor handles them: page and bounds, write-back of a moved control,
// adding, deleting, and the copy a paste makes. The caller tells the
// document's ObjectsEdited.
#pragma once

#include "book/BookState.h"
#include "book/ObjectPlacement.h"

#include <QRect>

#include <memory>
#include <vector>

class BookDocument;

// Ids of the kind's records in list order.
std::vector<int> ObjectIds(const BookState &book, ObjectKind kind);

// Page and bounds (Left, Top, Width, Height; audio: 0 x 0) of the record;
// false when there is none with that Id.
bool ObjectPlace(const BookState &book, ObjectKind kind, int id, RecordPlace *place);

// Stores page and bounds (audio: page, Left and Top); false when there is
// no such record.
bool SetObjectPlace(BookState &book, ObjectKind kind, int id, const RecordPlace &place);

// Removes and frees the record of that Id (searched from the end); false
// when there is none. Files the record used stay in the book folder.
bool RemoveObjectRecord(BookDocument &book, ObjectKind kind, int id);

// Appends a copy of the record for a paste on the shown spread and returns
// its Id (the kind's largest + 1); 0 when there is no record with that Id.
// The copy goes on PastePage, moved by PasteOffset; an audio copy goes on the
// left page (or 1) after the last audio icon of that page.
int PasteObjectCopy(BookDocument &book, ObjectKind kind, int id, const SpreadGeometry &view);

// Appends a new record with the next Id of its kind (the largest + 1) and
// returns that Id.
int AppendObjectRecord(BookDocument &book, std::unique_ptr<TAudioInfo> record);
int AppendObjectRecord(BookDocument &book, std::unique_ptr<TLinkInfo> record);
int AppendObjectRecord(BookDocument &book, std::unique_ptr<TVideoInfo> record);
int AppendObjectRecord(BookDocument &book, std::unique_ptr<TButtonInfo> record);
int AppendObjectRecord(BookDocument &book, std::unique_ptr<TGalleryInfo> record);
