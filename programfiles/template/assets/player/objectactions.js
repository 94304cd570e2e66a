// What a link area or a button does when the reader clicks it, read from the
// element of hotlinks.xml or buttons.xml ("type", "destination",
// "youtubeId", the message text as element content), and the pop-up windows
// that show a message, a picture or a video.
//
// An action is { kind, ... }:
//   page {page}, web {url, target}, mail {url}, audio {url}, image {url},
//   video {url} (a book file or web address), online {embed},
//   message {html}, hover {html} (shown while the pointer is over it),
//   none (a picture without action).
(function (exports) {
  'use strict';

  const A = typeof require === 'function' ? require('./bookaddress.js') : self.Quillora;

  // -> { action } or { problem } (why the object cannot be used).
  function readAction(element, pageCount, bookFolder) {
    const a = element.attributes;
    const type = String(a.type === undefined ? '' : a.type).trim();
    const destination = String(a.destination === undefined ? '' : a.destination).trim();
    const address = (what) => {
      const url = A.checkedAddress(destination, bookFolder);
      return url ? { action: { kind: what, url } } : { problem: 'the address "' + destination.slice(0, 120) + '" is not used' };
    };
    switch (type) {
      case '': {
        if (/^page:/i.test(destination)) {
          const page = Number(destination.slice(5).trim());
          if (!Number.isInteger(page) || page < 1 || page > pageCount) return { problem: 'page "' + destination.slice(5) + '" is not in the book' };
          return { action: { kind: 'page', page } };
        }
        if (/^mailto:/i.test(destination)) return address('mail');
        const web = address('web');
        if (web.action) web.action.target = String(a.target || '').trim() === '_self' ? '_self' : '_blank';
        return web;
      }
      case 'audio': return address('audio');
      case 'image': return address('image');
      case 'video': {
        if (a.youtubeId !== undefined) {
          const embed = A.onlineVideoEmbed(a.youtubeId);
          return embed ? { action: { kind: 'online', embed } } : { problem: 'the online video id "' + String(a.youtubeId).slice(0, 40) + '" is not valid' };
        }
        return address('video');
      }
      case 'message': return { action: { kind: 'message', html: element.text } };
      case 'message-hover': return { action: { kind: 'hover', html: element.text } };
      case 'none': return { action: { kind: 'none' } };
      default: return { problem: 'the kind "' + type.slice(0, 40) + '" is unknown' };
    }
  }

  // The rollover text as the author gave it: the import copies a link's
  // destination ("page:13", the address) there when the author gave none,
  // which is no name for a reader.
  function authorText(rolloverText, destination) {
    const text = String(rolloverText || '').trim();
    return text.toLowerCase() === String(destination || '').trim().toLowerCase() ? '' : text;
  }

  // The tool tip and accessible name of a link or button: the author's
  // rollover text; else a page link is named for its page in the interface
  // language (texts as interfaceTexts gives them), a web link by its address
  // and a mail link by the mail address; '' for the others.
  function objectName(object, texts) {
    if (object.rolloverText) return object.rolloverText;
    const action = object.action;
    switch (action.kind) {
      case 'page': return texts.goToPageNumber.replace('%1', String(action.page));
      case 'web': return action.url;
      case 'mail': return action.url.replace(/^mailto:/i, '');
      default: return '';
    }
  }

  // Pop-up sizes: the document's when from 1 to 7999, else the default.
  function popupSize(attributes, fallbackWidth, fallbackHeight) {
    const w = Number(attributes.popupWidth);
    const h = Number(attributes.popupHeight);
    return {
      width: w >= 1 && w < 8000 ? w : fallbackWidth,
      height: h >= 1 && h < 8000 ? h : fallbackHeight,
    };
  }

  // --- in the page -------------------------------------------------------------

  // The message as the author wrote it, shown in a frame that runs no script:
  // the frame is sandboxed, and script elements and event attributes are
  // taken out first so that the browser has nothing to refuse.
  // font: { colour, size } of the text, as the document gives them.
  function messageDocument(html, colour, font) {
    const doc = new DOMParser().parseFromString(String(html || ''), 'text/html');
    for (const s of doc.querySelectorAll('script, iframe, object, embed, base, meta[http-equiv]')) s.remove();
    for (const node of doc.querySelectorAll('*')) {
      for (const attr of [...node.attributes]) {
        const scheme = A.addressScheme(attr.value);
        if (/^on/i.test(attr.name) || scheme === 'javascript' || scheme === 'vbscript') node.removeAttribute(attr.name);
      }
    }
    const size = font && font.size > 0 && font.size < 200 ? font.size : 12;
    return '<!DOCTYPE html><html><head><meta charset="utf-8"><base target="_blank"><style>body{margin:10px;font:' + size
      + 'px sans-serif;color:' + ((font && font.colour) || '#000') + ';background:' + (colour || '#fff') + '}</style></head><body>'
      + doc.body.innerHTML + '</body></html>';
  }

  function messageFrame(html, colour, font) {
    const frame = document.createElement('iframe');
    frame.className = 'q-message-frame';
    frame.setAttribute('sandbox', 'allow-popups allow-popups-to-escape-sandbox');
    frame.setAttribute('referrerpolicy', 'no-referrer');
    frame.srcdoc = messageDocument(html, colour, font);
    return frame;
  }

  let openPopup = null;

  function closePopup() {
    if (!openPopup) return;
    for (const media of openPopup.querySelectorAll('video, audio')) media.pause();
    openPopup.remove();
    openPopup = null;
  }

  // A window over the book of the given size (shrunk to the screen) and
  // colour, closed by its button, a click beside it or Escape.
  function showPopup(content, size, colour, kind) {
    closePopup();
    const back = document.createElement('div');
    back.className = 'q-popup-back q-popup-' + kind;
    const box = document.createElement('div');
    box.className = 'q-popup';
    box.style.width = Math.min(size.width, innerWidth - 40) + 'px';
    box.style.height = Math.min(size.height, innerHeight - 40) + 'px';
    if (colour) box.style.background = colour;
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'q-popup-close';
    close.textContent = '\u2715';
    close.setAttribute('aria-label', 'Close');
    close.addEventListener('click', closePopup);
    back.addEventListener('click', (e) => { if (e.target === back) closePopup(); });
    box.append(content, close);
    back.append(box);
    document.body.append(back);
    openPopup = back;
    return back;
  }

  if (typeof document === 'object') document.addEventListener('keydown', (e) => { if (e.key === 'Escape') closePopup(); });

  // A hover message: a small window beside the pointer while it stays.
  function hoverMessage(html, size, colour, font, event) {
    const tip = document.createElement('div');
    tip.className = 'q-hover-message';
    tip.style.width = Math.min(size.width, 400) + 'px';
    tip.style.height = Math.min(size.height, 300) + 'px';
    tip.style.left = Math.min(event.clientX + 12, innerWidth - Math.min(size.width, 400) - 4) + 'px';
    tip.style.top = Math.min(event.clientY + 12, innerHeight - Math.min(size.height, 300) - 4) + 'px';
    tip.append(messageFrame(html, colour, font));
    document.body.append(tip);
    return tip;
  }

  // Runs an action; ctx: { goToPage(n), playSound(url), popupSize {width, height},
  // colour, font, muted(), warn(text) }.
  function runAction(action, ctx) {
    const size = ctx.popupSize || { width: 680, height: 500 };
    switch (action.kind) {
      case 'page': return ctx.goToPage(action.page);
      case 'web': {
        if (action.target === '_self') { location.href = action.url; return undefined; }
        return void window.open(action.url, '_blank', 'noopener');
      }
      case 'mail': { location.href = action.url; return undefined; }
      case 'audio': return ctx.playSound(action.url);
      case 'message': return showPopup(messageFrame(action.html, ctx.colour, ctx.font), size, ctx.colour, 'message');
      case 'image': {
        const img = document.createElement('img');
        img.className = 'q-popup-picture';
        img.alt = '';
        img.addEventListener('error', () => { ctx.warn('the picture ' + action.url + ' cannot be read'); closePopup(); });
        img.src = action.url;
        return showPopup(img, size, ctx.colour, 'image');
      }
      case 'video': {
        const video = document.createElement('video');
        video.className = 'q-popup-player';
        video.controls = true;
        video.addEventListener('error', () => { ctx.warn('the video ' + action.url + ' cannot be played'); closePopup(); });
        video.src = action.url;
        video.muted = Boolean(ctx.muted && ctx.muted());
        video.play().catch(() => { /* the controls are there */ });
        return showPopup(video, size, ctx.colour, 'video');
      }
      case 'online': {
        const frame = document.createElement('iframe');
        frame.className = 'q-popup-frame';
        frame.setAttribute('allow', 'autoplay; encrypted-media; fullscreen');
        frame.setAttribute('referrerpolicy', 'strict-origin-when-cross-origin');
        frame.src = action.embed;
        return showPopup(frame, size, ctx.colour, 'online');
      }
      default: return undefined;
    }
  }

  exports.readAction = readAction;
  exports.popupSize = popupSize;
  exports.authorText = authorText;
  exports.objectName = objectName;
  if (typeof document === 'object') {
    exports.runAction = runAction;
    exports.hoverMessage = hoverMessage;
    exports.messageFrame = messageFrame;
    exports.closePopup = closePopup;
  }
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
