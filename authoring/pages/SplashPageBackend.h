// Page pictures drawn by poppler's own rasteriser through its core interface,
// the way a batch renderer does it: the PDF is read from a memory mapping (no
// read call per few hundred bytes), and one output device per backend keeps
// its loaded fonts and its picture buffer from page to page.
#pragma once

#include "pages/PageRenderer.h"

#include <memory>

// The picture that Render returns shares the backend's drawing buffer: it
// stays valid until the next Render on the same backend or its destruction.
// Callers that keep a page picture copy it.
std::unique_ptr<IPageRenderBackend> MakeSplashPageBackend();
