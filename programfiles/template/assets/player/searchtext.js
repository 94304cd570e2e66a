// Text search over the book's page texts (search.xml).
(function (exports) {
  'use strict';

  function fold(text) {
    return String(text).toLowerCase().replace(/\s+/g, ' ');
  }

  // [{ page, snippet, index }] for each page that holds the query (letter
  // case and runs of white space ignored), in page order; index is where the
  // first hit starts in the snippet. An empty query finds nothing.
  function searchPages(entries, query, snippetReach) {
    const reach = snippetReach || 40;
    const q = fold(query).trim();
    if (!q) return [];
    const hits = [];
    for (const entry of entries) {
      const flat = String(entry.text).replace(/\s+/g, ' ');
      const at = fold(flat).indexOf(q);
      if (at < 0) continue;
      const from = Math.max(0, at - reach);
      const to = Math.min(flat.length, at + q.length + reach);
      hits.push({
        page: entry.page,
        snippet: (from > 0 ? '…' : '') + flat.slice(from, to) + (to < flat.length ? '…' : ''),
        index: at - from + (from > 0 ? 1 : 0),
      });
    }
    hits.sort((a, b) => a.page - b.page);
    return hits;
  }

  exports.searchPages = searchPages;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
