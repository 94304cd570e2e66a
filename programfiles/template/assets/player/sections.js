// Which entry of the contents the reader is in: the entry that starts
// latest on or before the last shown page (of two entries starting on the
// same page, the later one in the list, usually the subsection).
(function (exports) {
  'use strict';

  // contents: [{ page, children }] as readContents gives it -> an entry or
  // null; accept(entry), when given, says which entries may be the answer.
  function currentSection(contents, lastShownPage, accept) {
    let best = null;
    walkContents(contents, (entry) => {
      if (entry.page !== null && entry.page <= lastShownPage && (!best || entry.page >= best.page) &&
          (!accept || accept(entry))) best = entry;
    });
    return best;
  }

  // Calls visit(entry, depth) for every entry of the contents tree, each
  // before its children, as the contents are listed (depth 0 at the top).
  // Walked with a list of its own, not by recursion: a document may nest
  // deeper than the call stack reaches.
  function walkContents(contents, visit) {
    const pending = (contents || []).slice().reverse().map((entry) => [entry, 0]);
    while (pending.length) {
      const [entry, depth] = pending.pop();
      visit(entry, depth);
      const children = entry.children || [];
      for (let i = children.length - 1; i >= 0; i--) pending.push([children[i], depth + 1]);
    }
  }

  // A tree of entries (the contents, the issue library) as nested lists at
  // most maxDepth deep: an entry deeper than that stands in the deepest
  // list, after its parent, in its order (a browser cannot draw lists
  // nested thousands deep). makeList() -> a
  // list; addItem(list, entry) -> the entry's item, added to the list,
  // which takes its nested list with append. -> the top list.
  function nestContents(contents, maxDepth, makeList, addItem) {
    const lists = [makeList()];
    walkContents(contents, (entry, depth) => {
      const level = Math.min(depth, maxDepth - 1);
      const item = addItem(lists[level], entry);
      if ((entry.children || []).length && level + 1 < maxDepth) {
        lists[level + 1] = makeList();
        item.append(lists[level + 1]);
      }
    });
    return lists[0];
  }

  exports.currentSection = currentSection;
  exports.walkContents = walkContents;
  exports.nestContents = nestContents;
  // How deep the contents panels nest their lists.
  exports.CONTENTS_LIST_DEPTH = 8;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
