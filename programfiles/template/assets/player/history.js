// Back and forward through the pages a reader has visited.
(function (exports) {
  'use strict';

  function createHistory(limit) {
    const max = limit || 200;
    let entries = [];
    let index = -1;
    return {
      // Records a page; a page equal to the current one is not recorded
      // twice, and what lay ahead of the current entry is dropped.
      visit(page) {
        if (index >= 0 && entries[index] === page) return;
        entries = entries.slice(0, index + 1);
        entries.push(page);
        if (entries.length > max) entries.shift();
        index = entries.length - 1;
      },
      canGoBack() { return index > 0; },
      canGoForward() { return index < entries.length - 1; },
      back() { if (index > 0) index -= 1; return index >= 0 ? entries[index] : null; },
      forward() { if (index < entries.length - 1) index += 1; return index >= 0 ? entries[index] : null; },
      current() { return index >= 0 ? entries[index] : null; },
    };
  }

  exports.createHistory = createHistory;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
