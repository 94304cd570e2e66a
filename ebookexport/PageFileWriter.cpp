/*
 * Keeps at most one page file open at a time in file-level state. setPageFileFolder sets the
 * folder and name prefix, restarts the numbering and closes any open file. Each openNextPageFile
 * closes the previous file and opens the next numbered one, and writes and positions go to the
 * file opened last. Before any file is open they return 0.
 */
#include "PageFileWriter.h"

#include <cstdio>

namespace {
std::string folderText;
std::string prefixText;
int openedCount = 0;
std::FILE *openFile = nullptr;
}

void closePageFile()
{
    if (openFile) {
        std::fclose(openFile);
        openFile = nullptr;
    }
}

void setPageFileFolder(const std::string &folder, const std::string &prefix)
{
    folderText = folder;
    prefixText = prefix;
    openedCount = 0;
    closePageFile();
}

int openNextPageFile()
{
    closePageFile();
    const std::string path = folderText + "/" + prefixText + std::to_string(openedCount + 1) + ".html";
    openFile = std::fopen(path.c_str(), "wbe");
    // Returns the zero-based index while names are one-based: the first call opens prefix1.html
    // and returns 0. The count also rises when fopen fails, and writes then return 0.
    return openedCount++;
}

size_t writePageFile(const char *bytes, size_t length)
{
    if (!openFile || !bytes)
        return 0;
    return std::fwrite(bytes, 1, length, openFile);
}

long pageFilePosition()
{
    if (!openFile)
        return 0;
    const long position = std::ftell(openFile);
    return position < 0 ? 0 : position;
}

int pageFileCount()
{
    return openedCount;
}

std::string pageFilePrefix()
{
    return prefixText;
}
