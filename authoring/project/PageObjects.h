// The five kinds of page-object records a book holds.
// (Fields are completed by the book model; this header is the one home of the types.)
#pragma once

#include <QString>

#include <cstdint>

struct TAudioInfo
{
    QString FileName;
    int32_t Id = 0;
    int32_t PageNumber = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    bool AutoRepeat = false;
    bool ShowControl = false;
};

struct TLinkInfo
{
    int32_t Id = 0;
    int32_t PageNumber = 0;
};

struct TVideoInfo
{
    int32_t Id = 0;
    int32_t PageNumber = 0;
};

struct TButtonInfo
{
    int32_t Id = 0;
    int32_t PageNumber = 0;
};

struct TGalleryInfo
{
    int32_t Id = 0;
    int32_t PageNumber = 0;
};
