// The player's own drawn button icons (24 x 24 SVG paths), used when the
// book has no theme and the buttons' icon attributes are empty.
(function (exports) {
  'use strict';

  const PATHS = {
    firstpage: 'M6 5h2v14H6zM19 5v14l-9-7z',
    prevpage: 'M16 5v14l-9-7z',
    nextpage: 'M8 5v14l9-7z',
    lastpage: 'M16 5h2v14h-2zM5 5v14l9-7z',
    back: 'M11 6v4h9v4h-9v4l-7-6z',
    forward: 'M13 6v4H4v4h9v4l7-6z',
    zoom: 'M10 3a7 7 0 015.6 11.2l5.1 5.1-1.4 1.4-5.1-5.1A7 7 0 1110 3zm0 2a5 5 0 100 10 5 5 0 000-10zM9 7h2v2h2v2h-2v2H9v-2H7V9h2z',
    zoomout: 'M10 3a7 7 0 015.6 11.2l5.1 5.1-1.4 1.4-5.1-5.1A7 7 0 1110 3zm0 2a5 5 0 100 10 5 5 0 000-10zM7 9h6v2H7z',
    autoflip: 'M8 5v14l11-7z',
    autoflipstop: 'M7 5h4v14H7zM13 5h4v14h-4z',
    search: 'M10 3a7 7 0 015.6 11.2l5.1 5.1-1.4 1.4-5.1-5.1A7 7 0 1110 3zm0 2a5 5 0 100 10 5 5 0 000-10z',
    highlight: 'M15 3l6 6-9 9H6v-6zM4 20h16v2H4z',
    bookmark: 'M6 3h12v18l-6-4-6 4z',
    notes: 'M4 3h12l4 4v14H4zm3 6v2h10V9zm0 4v2h10v-2zm0 4v2h6v-2z',
    fullscreen: 'M3 3h7v2H5v5H3zm11 0h7v7h-2V5h-5zM3 14h2v5h5v2H3zm16 0h2v7h-7v-2h5z',
    fullscreenexit: 'M8 3h2v7H3V8h5zm6 0h2v5h5v2h-7zM3 14h7v7H8v-5H3zm11 0h7v2h-5v5h-2z',
    sound: 'M4 9h4l5-4v14l-5-4H4zm12-1a5 5 0 010 8l-1.4-1.4a3 3 0 000-5.2z',
    soundoff: 'M4 9h4l5-4v14l-5-4H4zm11.6.2l1.4-1.4 2 2 2-2 1.4 1.4-2 2 2 2-1.4 1.4-2-2-2 2-1.4-1.4 2-2z',
    help: 'M12 2a10 10 0 110 20 10 10 0 010-20zm-1 14v2h2v-2zm1-10a4 4 0 00-4 4h2a2 2 0 114 0c0 2-3 2-3 5h2c0-2 3-2.5 3-5a4 4 0 00-4-4z',
    info: 'M12 2a10 10 0 110 20 10 10 0 010-20zm-1 8v8h2v-8zm0-4v2h2V6z',
    toc: 'M3 5h2v2H3zm4 0h14v2H7zM3 11h2v2H3zm4 0h14v2H7zm-4 6h2v2H3zm4 0h14v2H7z',
    thumbs: 'M3 3h8v8H3zm10 0h8v8h-8zM3 13h8v8H3zm10 0h8v8h-8z',
    email: 'M2 5h20v14H2zm2 2v.5l8 5 8-5V7zm0 2.8V17h16V9.8l-8 5z',
    sns: 'M18 2a3 3 0 11-2.8 4.1L8.9 9.3a3 3 0 010 1.4l6.3 3.2A3 3 0 1115 15l-6.4-3.2a3 3 0 110-3.6L15 5A3 3 0 0118 2z',
    print: 'M6 2h12v5H6zM3 8h18v9h-3v5H6v-5H3zm5 7v5h8v-5z',
    pdf: 'M5 2h10l5 5v15H5zm9 1v5h5M8 13h2a2 2 0 010 4H9v2H8zm1 1v2h1a1 1 0 000-2z',
    download: 'M11 3h2v10l4-4 1.4 1.4L12 16.8l-6.4-6.4L7 9l4 4zM4 19h16v2H4z',
    issues: 'M4 3h4v18H4zm6 0h4v18h-4zm5.5 1.3l3.9-1 4.1 17.4-3.9 1z',
    setting: 'M12 2a10 10 0 110 20 10 10 0 010-20zm0 2c-1 1.4-1.8 3-2.2 5h4.4C13.8 7 13 5.4 12 4zM4.3 10a8 8 0 000 4h3.5a15 15 0 010-4zm11.9 0a15 15 0 010 4h3.5a8 8 0 000-4zM9.8 15c.4 2 1.2 3.6 2.2 5 1-1.4 1.8-3 2.2-5z',
    about: 'M12 2a10 10 0 110 20 10 10 0 010-20zm-1 8v8h2v-8zm0-4v2h2V6z',
    close: 'M6.4 5L12 10.6 17.6 5 19 6.4 13.4 12l5.6 5.6-1.4 1.4-5.6-5.6L6.4 19 5 17.6l5.6-5.6L5 6.4z',
    arrowleft: 'M15 4l1.5 1.5L10 12l6.5 6.5L15 20l-8-8z',
    arrowright: 'M9 4L7.5 5.5 14 12l-6.5 6.5L9 20l8-8z',
  };

  function iconSvg(name) {
    const d = PATHS[name] || PATHS.info;
    return '<svg viewBox="0 0 24 24" width="24" height="24" aria-hidden="true" focusable="false">'
      + '<path fill="currentColor" d="' + d + '"/></svg>';
  }

  exports.iconSvg = iconSvg;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
