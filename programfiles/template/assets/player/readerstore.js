// The reader's own bookmarks, notes and highlights of one book, kept in a
// storage with getItem/setItem (the browser's local storage). Unreadable
// stored data counts as none; a storage that refuses to write (private
// windows, a full quota) keeps the marks for the session only.
(function (exports) {
  'use strict';

  function createReaderStore(storage, bookId, pageCount) {
    const key = 'quillora.reader.' + (bookId || 'book');
    const validPage = (p) => Number.isInteger(p) && p >= 1 && (!pageCount || p <= pageCount);
    let data = { bookmarks: [], notes: {}, highlights: [] };
    try {
      const stored = JSON.parse(storage.getItem(key) || 'null');
      if (stored && typeof stored === 'object') {
        if (Array.isArray(stored.bookmarks)) data.bookmarks = stored.bookmarks.filter(validPage);
        if (stored.notes && typeof stored.notes === 'object') {
          for (const [p, t] of Object.entries(stored.notes)) if (validPage(Number(p)) && typeof t === 'string') data.notes[p] = t;
        }
        if (Array.isArray(stored.highlights)) {
          data.highlights = stored.highlights.filter((h) => h && validPage(h.page)
            && ['x', 'y', 'width', 'height'].every((k) => typeof h[k] === 'number' && h[k] >= 0 && h[k] <= 1));
        }
      }
    } catch (e) { /* unreadable: start empty */ }

    const save = () => {
      try { storage.setItem(key, JSON.stringify(data)); return true; } catch (e) { return false; }
    };

    return {
      bookmarks() { return data.bookmarks.slice().sort((a, b) => a - b); },
      hasBookmark(page) { return data.bookmarks.includes(page); },
      toggleBookmark(page) {
        if (!validPage(page)) return false;
        if (data.bookmarks.includes(page)) data.bookmarks = data.bookmarks.filter((p) => p !== page);
        else data.bookmarks.push(page);
        save();
        return data.bookmarks.includes(page);
      },
      note(page) { return data.notes[page] || ''; },
      notes() {
        return Object.keys(data.notes).map(Number).sort((a, b) => a - b).map((p) => ({ page: p, text: data.notes[p] }));
      },
      setNote(page, text) {
        if (!validPage(page)) return;
        if (text && String(text).trim()) data.notes[page] = String(text);
        else delete data.notes[page];
        save();
      },
      // Highlights are rectangles in fractions of the page.
      highlights(page) { return data.highlights.filter((h) => h.page === page); },
      addHighlight(page, rect) {
        if (!validPage(page)) return;
        const f = (v) => Math.min(1, Math.max(0, Number(v) || 0));
        data.highlights.push({ page, x: f(rect.x), y: f(rect.y), width: f(rect.width), height: f(rect.height) });
        save();
      },
      clearHighlights(page) { data.highlights = data.highlights.filter((h) => h.page !== page); save(); },
    };
  }

  exports.createReaderStore = createReaderStore;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
