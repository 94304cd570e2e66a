// Text search over the book's page texts (search.xml).
(function (exports) {
  'use strict';

  // A line end: blanks, the line break, then the next line's leading blanks.
  const LINE_BREAK = '[^\\S\\n]*\\n\\s*';
  // A word broken at a line end by a hyphen.
  const LINE_BREAK_HYPHEN = '(?:-' + LINE_BREAK + ')';

  function escapeForPattern(c) {
    return /[\\^$.*+?()[\]{}|/]/.test(c) ? '\\' + c : c;
  }

  // The query as a pattern: letter case ignored, a blank stands for any run
  // of white space, and any two characters of a word may stand on either
  // side of a hyphen and a line break (a hyphen of the query may be followed
  // by a line break). null for an empty query.
  function queryPattern(query) {
    const q = String(query).trim().replace(/\s+/g, ' ');
    if (!q) return null;
    const chars = Array.from(q);
    let source = '';
    chars.forEach((c, i) => {
      const previous = chars[i - 1];
      if (c === ' ') source += '\\s+';
      else if (c === '-') source += '-(?:' + LINE_BREAK + ')?';
      else {
        if (i > 0 && previous !== ' ' && previous !== '-') source += LINE_BREAK_HYPHEN + '?';
        source += escapeForPattern(c);
      }
    });
    return new RegExp(source, 'iu');
  }

  function flatten(text) {
    return text.replace(/\s+/g, ' ');
  }

  // [{ page, snippet, index, length }] for each page that holds the query
  // (letter case and runs of white space ignored, a word found across a
  // hyphen at a line end), in page order; the first hit is snippet.substr(
  // index, length). The snippet is the text with its white space runs made
  // single blanks. An empty query finds nothing.
  function searchPages(entries, query, snippetReach) {
    const reach = snippetReach || 40;
    const pattern = queryPattern(query);
    if (!pattern) return [];
    const hits = [];
    for (const entry of entries) {
      const text = String(entry.text);
      const match = pattern.exec(text);
      if (!match) continue;
      // A hit starts and ends on a character that is not white space, so the
      // three parts flatten as the whole text does.
      const before = flatten(text.slice(0, match.index));
      const found = flatten(match[0]);
      const flat = before + found + flatten(text.slice(match.index + match[0].length));
      const at = before.length;
      const from = Math.max(0, at - reach);
      const to = Math.min(flat.length, at + found.length + reach);
      hits.push({
        page: entry.page,
        snippet: (from > 0 ? '…' : '') + flat.slice(from, to) + (to < flat.length ? '…' : ''),
        index: at - from + (from > 0 ? 1 : 0),
        length: found.length,
      });
    }
    hits.sort((a, b) => a.page - b.page);
    return hits;
  }

  exports.searchPages = searchPages;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
