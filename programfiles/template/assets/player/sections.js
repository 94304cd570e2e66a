// Which entry of the contents the reader is in: the entry that starts
// latest on or before the last shown page (of two entries starting on the
// same page, the later one in the list, usually the subsection).
(function (exports) {
  'use strict';

  // contents: [{ page, children }] as readContents gives it -> an entry or
  // null; accept(entry), when given, says which entries may be the answer.
  function currentSection(contents, lastShownPage, accept) {
    let best = null;
    for (const entry of contentsInOrder(contents)) {
      if (entry.page !== null && entry.page <= lastShownPage && (!best || entry.page >= best.page) &&
          (!accept || accept(entry))) best = entry;
    }
    return best;
  }

  // Every entry of the contents tree, each before its children, as the
  // contents are listed. Walked with a list of its own, not by recursion: a
  // document may nest deeper than the call stack reaches.
  function contentsInOrder(contents) {
    const result = [];
    const pending = (contents || []).slice().reverse();
    while (pending.length) {
      const entry = pending.pop();
      result.push(entry);
      const children = entry.children || [];
      for (let i = children.length - 1; i >= 0; i--) pending.push(children[i]);
    }
    return result;
  }

  exports.currentSection = currentSection;
  exports.contentsInOrder = contentsInOrder;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
