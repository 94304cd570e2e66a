// Starts the player of main.html and smain.html once the page is read: the
// phone pages where the reader has a phone, else the book.
(function () {
  'use strict';

  const Q = self.Quillora;

  async function boot() {
    const single = document.body.dataset.view === 'single';
    try {
      const phonePage = await Q.phonePageAddress(self);
      if (phonePage) return location.replace(phonePage);
      const book = await Q.loadBook(single);
      const player = new Q.Player(book, single);
      self.quilloraPlayer = player;
      player.start();
    } catch (e) {
      Q.reportError(e);
    }
  }

  if (!Q || !Q.parseXml || !Q.Player || !Q.loadBook) {
    const notice = document.createElement('p');
    notice.className = 'q-notice';
    notice.textContent = 'The player files are missing.';
    document.body.append(notice);
  } else if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', Q.guard(boot));
  } else {
    boot();
  }
})();