// Bounds of the book documents, shared by the authoring program that writes
// them and the e-book library that reads them (plain C++: the library has no
// Qt).
#pragma once

// Levels of <content> entries below the <contents> root of contents.xml.
// The importer nests no deeper (deeper bookmarks join the deepest level); the
// e-book library reads this deep and refuses deeper documents. Well within
// the XML parser's own nesting limit of 100 elements.
inline constexpr int kMaxContentsDepth = 64;
