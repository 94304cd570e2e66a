// poppler's process-wide settings (fonts, text maps) live as long as one
// document of its Qt interface does: when the last one goes, they go too,
// also under documents of its core interface that other threads are reading.
#pragma once

// Holds one small document for the life of the program, so the settings stay
// whatever other documents are opened and closed, and makes the library's
// shared colour profiles once, before threads draw. Call before a document is
// read on another thread or closed while others are read.
void KeepPopplerLibrarySettings();
