// Numbered page files of the text-based export: <folder>/<prefix><n>.html,
// opened one after the other. Process-wide, like the rest of an export's state.
#pragma once

#include <cstddef>
#include <string>

// Stores folder and prefix, sets the count to 0 and closes an open file.
void setPageFileFolder(const std::string &folder, const std::string &prefix);

// Closes the open file and opens the next one for writing; returns the count
// before this one. When the open fails no file is open (the count still rises).
int openNextPageFile();

// Bytes written to the open file; 0 when none is open.
size_t writePageFile(const char *bytes, size_t length);

void closePageFile();

// Byte position in the open file; 0 when none is open.
long pageFilePosition();

int pageFileCount();
std::string pageFilePrefix();
