// Tag codes of the SWF file format that the movie reader and writer use.
#pragma once

enum SwfTagCode : int {
    tagEnd = 0,
    tagShowFrame = 1,
    tagDefineShape = 2,
    tagDefineBits = 6,
    tagJPEGTables = 8,
    tagSetBackgroundColor = 9,
    tagDefineBitsLossless = 20,
    tagDefineBitsJPEG2 = 21,
    tagPlaceObject2 = 26,
    tagDefineBitsJPEG3 = 35,
    tagDefineBitsLossless2 = 36,
};

// The highest tag code the file format defines; a higher one is no tag.
constexpr int kLastSwfTagCode = 93;
