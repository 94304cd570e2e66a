// Which entry of the contents the reader is in: the entry that starts
// latest on or before the last shown page (of two entries starting on the
// same page, the later one in the list, usually the subsection).
(function (exports) {
  'use strict';

  // contents: [{ page, children }] as readContents gives it -> an entry or
  // null; accept(entry), when given, says which entries may be the answer.
  function currentSection(contents, lastShownPage, accept) {
    let best = null;
    const walk = (entries) => {
      for (const entry of entries) {
        if (entry.page !== null && entry.page <= lastShownPage && (!best || entry.page >= best.page) &&
            (!accept || accept(entry))) best = entry;
        walk(entry.children || []);
      }
    };
    walk(contents || []);
    return best;
  }

  exports.currentSection = currentSection;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
