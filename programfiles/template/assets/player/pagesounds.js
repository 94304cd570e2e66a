// The book's sounds from sounds.xml: page sounds that play while their page
// is shown (with repeat and a control bar when asked), the background music,
// the flipping and click switches. Browsers refuse sound until the reader
// has touched the page, so whatever should sound before that starts at the
// reader's first click, tap or key. The tool bar's sound switch mutes all.
(function (exports) {
  'use strict';

  const Q = typeof require === 'function' ? Object.assign({}, require('./bookaddress.js')) : self.Quillora;

  const isTrue = (v) => String(v).trim() === 'true';

  function readSounds(root, pageCount, bookFolder) {
    const problems = [];
    const sounds = { background: '', flipping: true, click: '', pages: [], problems };
    if (!root || root.name !== 'sounds') return sounds;
    const child = (name) => root.children.find((c) => c.name === name);
    const background = child('background');
    if (background && String(background.attributes.enable).trim() !== 'false') {
      const music = background.children.find((c) => c.name === 'sound');
      if (music && String(music.attributes.url || '').trim()) {
        sounds.background = Q.checkedAddress(music.attributes.url, bookFolder);
        if (!sounds.background) problems.push('the background music "' + String(music.attributes.url).slice(0, 120) + '" is not used');
      }
    }
    const flipping = child('flipping');
    sounds.flipping = !flipping || String(flipping.attributes.enable).trim() !== 'false';
    const click = child('click');
    if (click && String(click.attributes.enable).trim() !== 'false') sounds.click = Q.checkedAddress(click.attributes.url, bookFolder);
    const pages = child('pages');
    (pages ? pages.children : []).forEach((element, i) => {
      const a = element.attributes;
      const page = Number(String(a.pageNumber === undefined ? '' : a.pageNumber).trim());
      const url = Q.checkedAddress(a.url, bookFolder);
      const problem = !Number.isInteger(page) || page < 1 || page > pageCount ? 'page "' + String(a.pageNumber || '').slice(0, 20) + '" is not in the book'
        : !url ? 'the address "' + String(a.url || '').slice(0, 120) + '" is not used' : '';
      if (problem) problems.push('page sound ' + (i + 1) + ' of sounds.xml is left out: ' + problem);
      else sounds.pages.push({ page, url, repeat: isTrue(a.repeat), controlBar: isTrue(a.controlBar) });
    });
    return sounds;
  }

  // Which page sounds play when the given pages are shown.
  function soundsForPages(sounds, shownPages) {
    return sounds.pages.filter((s) => shownPages.includes(s.page));
  }

  // --- in the page -------------------------------------------------------------

  function hasGesture() {
    return Boolean(self.navigator && navigator.userActivation && navigator.userActivation.hasBeenActive);
  }

  // Runs fn now when the reader has touched the page, else at the first touch.
  const waiting = [];
  function afterGesture(fn) {
    if (hasGesture()) return fn();
    waiting.push(fn);
    return undefined;
  }
  if (typeof document === 'object') {
    const release = () => {
      if (!waiting.length) return;
      // the activation is set once the event has reached the page
      setTimeout(() => { for (const fn of waiting.splice(0)) fn(); }, 0);
    };
    for (const kind of ['pointerdown', 'keydown', 'touchend', 'click']) document.addEventListener(kind, release, true);
  }

  // A short rustle or tick made in the browser (seconds, band frequency),
  // for the page turn and for a click sound the book lacks.
  let madeContext = null;
  function playMadeSound(seconds, frequency) {
    try {
      const Ctx = self.AudioContext || self.webkitAudioContext;
      if (!Ctx || !hasGesture()) return;
      madeContext = madeContext || new Ctx();
      const ctx = madeContext;
      const length = Math.floor(ctx.sampleRate * seconds);
      const buffer = ctx.createBuffer(1, length, ctx.sampleRate);
      const data = buffer.getChannelData(0);
      for (let i = 0; i < length; i++) data[i] = (Math.random() * 2 - 1) * Math.pow(1 - i / length, 3) * 0.35;
      const source = ctx.createBufferSource();
      const filter = ctx.createBiquadFilter();
      filter.type = 'bandpass';
      filter.frequency.value = frequency;
      source.buffer = buffer;
      source.connect(filter).connect(ctx.destination);
      source.start();
    } catch (e) { /* no sound */ }
  }

  // The sound board: one audio element per page sound, the music and the
  // click; warn(text) reports a sound that cannot be played.
  function SoundBoard(sounds, warn) {
    this.sounds = sounds;
    this.warn = warn;
    this.muted = false;
    this.playing = new Map();  // page sound -> audio element
    this.shown = [];
    if (sounds.background) {
      this.music = this.audio(sounds.background, 'the background music');
      this.music.loop = true;
      afterGesture(() => this.playMusic());
    }
  }

  SoundBoard.prototype.audio = function (url, what) {
    const audio = new Audio();
    audio.preload = 'none';
    audio.addEventListener('error', () => {
      if (audio.dataset.failed) return;
      audio.dataset.failed = 'true';
      this.warn(what + ' ' + url + ' cannot be played');
      if (audio.parentNode) audio.remove();
    });
    audio.src = url;
    audio.muted = this.muted;
    return audio;
  };

  SoundBoard.prototype.playMusic = function () {
    if (this.music && !this.music.dataset.failed && !this.muted) this.music.play().catch(() => {});
  };

  // The spread shows these pages; layers(page) is the page's object layer
  // (for a control bar).
  SoundBoard.prototype.show = function (pages, layerOf) {
    this.shown = pages.slice();
    const wanted = soundsForPages(this.sounds, pages);
    for (const [sound, audio] of this.playing) {
      if (wanted.includes(sound)) continue;
      audio.pause();
      audio.remove();
      this.playing.delete(sound);
    }
    for (const sound of wanted) {
      if (this.playing.has(sound)) continue;
      const audio = this.audio(sound.url, 'the page sound');
      audio.preload = 'auto';
      audio.loop = sound.repeat;
      audio.className = 'q-page-sound';
      audio.dataset.page = String(sound.page);
      const layer = layerOf(sound.page);
      if (sound.controlBar && layer) {
        audio.controls = true;
        for (const kind of ['mousedown', 'pointerdown', 'touchstart', 'click']) audio.addEventListener(kind, (e) => e.stopPropagation());
        layer.append(audio);
      } else {
        audio.hidden = true;
        document.body.append(audio);
      }
      this.playing.set(sound, audio);
      afterGesture(() => { if (this.playing.get(sound) === audio && !this.muted) audio.play().catch(() => {}); });
    }
  };

  SoundBoard.prototype.setMuted = function (muted) {
    this.muted = muted;
    for (const media of document.querySelectorAll('audio, video')) media.muted = muted;
    if (this.music) {
      this.music.muted = muted;
      if (muted) this.music.pause(); else this.playMusic();
    }
    for (const audio of this.playing.values()) {
      if (muted) audio.pause(); else afterGesture(() => audio.play().catch(() => {}));
    }
  };

  // The book's click sound; a tick made here when the book has none.
  SoundBoard.prototype.click = function () {
    if (this.muted || !hasGesture()) return;
    if (!this.clickSound && this.sounds.click && !this.clickFailed) {
      this.clickSound = new Audio();
      this.clickSound.addEventListener('error', () => { this.clickFailed = true; this.clickSound = null; });
      this.clickSound.src = this.sounds.click;
    }
    if (this.clickSound) this.clickSound.play().catch(() => {});
    else playMadeSound(0.05, 3000);
  };

  SoundBoard.prototype.play = function (url) {
    if (this.effect) this.effect.pause();
    this.effect = this.audio(url, 'the sound');
    this.effect.preload = 'auto';
    if (!this.muted) this.effect.play().catch(() => {});
  };

  exports.readSounds = readSounds;
  exports.soundsForPages = soundsForPages;
  if (typeof document === 'object') {
    exports.SoundBoard = SoundBoard;
    exports.afterGesture = afterGesture;
    exports.hasGesture = hasGesture;
    exports.playMadeSound = playMadeSound;
  }
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
