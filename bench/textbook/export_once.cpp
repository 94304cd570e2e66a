// textbook_export_once PDF BOOK-FOLDER OUTPUT.epub: one text-based EPUB
// export through the library's C boundary, the library loaded as the
// authoring program loads it. The benchmark runs it as a process of its own
// to measure its time and peak memory.
#include "tomeforge.h"

#include <cstdio>
#include <string>

#include <dlfcn.h>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: textbook_export_once PDF BOOK-FOLDER OUTPUT.epub\n");
        return 2;
    }
    void *library = dlopen(TOMEFORGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 3;
    const auto textbase = reinterpret_cast<TomeforgeTextbaseExportFn>(dlsym(library, "textbase_export"));
    const auto error = reinterpret_cast<TomeforgeGetErrorMessageFn>(dlsym(library, "getErrorMessage"));
    const std::string templates = std::string(QUILLORA_PROGRAM_FOLDER) + "/epubTemplate";
    if (textbase(TextBaseEPUB, argv[1], "", argv[2], templates.c_str(), "", argv[3], "", 0) != 1) {
        std::fprintf(stderr, "export failed: %s\n", error());
        return 1;
    }
    return 0;
}
