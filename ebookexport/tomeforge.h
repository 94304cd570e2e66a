/* Tomeforge, the e-book export library: the C interface a host program loads
 * by name (dlopen) and calls through dlsym. Texts are UTF-8, zero-terminated;
 * the library keeps no pointer to an argument after a call returns.
 *
 * Progress: the last argument of every export is 0 (no progress) or the
 * address of a TomeforgeProgress, whose fn is called on the calling thread,
 * inside the export call, once per export step with the percentage done
 * (0..100, cut towards zero); the host moves its gauge on at each call.
 * While an outside converter runs (the MOBI exports), cancelled (may be 0)
 * is asked a few times a second on the same thread; when it returns non-zero
 * the converter and everything it started are ended and the export fails as
 * cancelled. */
#ifndef TOMEFORGE_H
#define TOMEFORGE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*TomeforgeProgressFn)(void *context, int position);
typedef int (*TomeforgeCancelledFn)(void *context);

typedef struct TomeforgeProgress {
    TomeforgeProgressFn fn;
    void *context;
    TomeforgeCancelledFn cancelled;
} TomeforgeProgress;

/* Export types: the first argument of the exports. */
enum {
    FixedLayoutEPUB = 1,
    FixedLayoutMOBI = 1,
    TextBaseMOBI = 1,
    TextBaseEPUB = 2,
    TextBaseEPUBAndMOBI = 3
};

/* Each returns 1 when the file(s) were written, else 0; getErrorMessage then
 * tells why. epub_export writes the fixed-layout EPUB for a type from 0 to 5
 * and refuses any other; mobi_export does not look at its type. A NULL
 * bookFolder, templateRoot or outputFile of either fails the call, naming it. One export runs at a time: a call from another thread waits for
 * the running one; a call made from inside a progress callback is refused. */
typedef int (*TomeforgeEpubExportFn)(int type, const char *bookFolder, const char *templateRoot,
                                     const char *outputFile, intptr_t progress);
typedef int (*TomeforgeMobiExportFn)(int type, const char *bookFolder, const char *templateRoot,
                                     const char *outputFile, intptr_t progress);
typedef int (*TomeforgeTextbaseExportFn)(int type, const char *pdfFile, const char *ownerPassword,
                                         const char *bookFolder, const char *epubTemplateRoot,
                                         const char *mobiTemplateRoot, const char *epubOutput,
                                         const char *mobiOutput, intptr_t progress);
/* The text of the last failed export ("" when none failed); owned by the
 * library, valid until the next failing export or until it is unloaded. */
typedef const char *(*TomeforgeGetErrorMessageFn)(void);

#ifdef __cplusplus
}
#endif

#endif
