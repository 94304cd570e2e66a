// Video boxes of videos.xml. A book's own MP4 plays in a video element with
// the auto play, control bar and repeat switches of its box. When its page is
// turned away, a box with "stopWhenFlip" "false" (the author ticked "Pause
// when flipping page") pauses and keeps its place, one with "true" plays on. An
// online video shows a play face and loads the host's player only when the
// reader clicks it, so nothing is asked of the network before that; paused,
// it closes back to its face.
(function (exports) {
  'use strict';

  const Q = typeof require === 'function'
    ? Object.assign({}, require('./objectgeometry.js'), require('./bookaddress.js'))
    : self.Quillora;

  const isTrue = (v) => String(v).trim() === 'true';

  function readVideos(root, pageCount, bookFolder) {
    return Q.readObjectList(root, 'video # of videos.xml', (element) => {
      const a = element.attributes;
      const place = Q.readPlacement(a, pageCount);
      let problem = place.problem || '';
      const video = {};
      if (!problem && a.youtubeId !== undefined) {
        video.embed = Q.onlineVideoEmbed(a.youtubeId);
        if (!video.embed) problem = 'the online video id "' + String(a.youtubeId).slice(0, 40) + '" is not valid';
      } else if (!problem) {
        video.url = Q.checkedAddress(a.url, bookFolder);
        if (!video.url) problem = 'the address "' + String(a.url || '').slice(0, 120) + '" is not used';
      }
      if (problem) return { problem };
      return Object.assign(place, video, {
        autoPlay: isTrue(a.autoPlay),
        autoRepeat: isTrue(a.autoRepeat),
        showControl: a.showControl === undefined ? true : isTrue(a.showControl),
        // The document holds the negation of the author's box; without it, pause.
        pauseWhenFlip: a.stopWhenFlip === undefined ? true : !isTrue(a.stopWhenFlip),
      });
    });
  }

  // What a video does when its page comes into view (shown true) or is
  // turned away: 'play', 'pause' or ''.
  function videoStep(video, shown, playing) {
    if (shown) return video.autoPlay && !playing ? 'play' : '';
    return playing && video.pauseWhenFlip ? 'pause' : '';
  }

  // ctx: { warn(text), muted() }. Each box keeps its record as .quilloraVideo.
  function renderVideos(layer, videos, box, ctx) {
    for (const video of videos) {
      const place = Q.placeObject(video, video.pagewidth, box);
      if (!place) continue;
      const holder = document.createElement('div');
      holder.className = 'q-video';
      Q.applyBox(holder, place);
      holder.quilloraVideo = video;
      for (const kind of ['mousedown', 'pointerdown', 'touchstart', 'click']) holder.addEventListener(kind, (e) => e.stopPropagation());
      if (video.url) {
        const player = document.createElement('video');
        player.className = 'q-video-local';
        player.preload = 'metadata';
        player.playsInline = true;
        player.controls = video.showControl;
        player.loop = video.autoRepeat;
        player.muted = ctx.muted();
        player.addEventListener('error', () => {
          ctx.warn('the video ' + video.url + ' cannot be played; its box is left out');
          holder.remove();
        });
        // Without a control bar a click plays and pauses.
        if (!video.showControl) player.addEventListener('click', () => (player.paused ? player.play().catch(() => {}) : player.pause()));
        player.src = video.url;
        holder.append(player);
      } else {
        holder.classList.add('q-video-online');
        renderFace(holder, video);
      }
      layer.append(holder);
    }
  }

  function showOnline(holder, video) {
    const frame = document.createElement('iframe');
    frame.className = 'q-video-frame';
    frame.setAttribute('allow', 'autoplay; encrypted-media; fullscreen');
    frame.setAttribute('allowfullscreen', '');
    frame.setAttribute('referrerpolicy', 'strict-origin-when-cross-origin');
    frame.src = video.embed;
    holder.textContent = '';
    holder.append(frame);
  }

  // The page of a box came into view or went away; mayPlay says whether the
  // reader has touched the page yet (browsers refuse sound before that).
  function turnVideo(holder, shown, mayPlay) {
    const video = holder.quilloraVideo;
    const player = holder.querySelector('video');
    if (!player) {
      // An online video that is turned away is closed; it stays a play face.
      const frame = holder.querySelector('iframe');
      if (!shown && frame && video.pauseWhenFlip) {
        frame.remove();
        renderFace(holder, video);
      }
      return;
    }
    const step = videoStep(video, shown, !player.paused);
    if (step === 'play' && mayPlay) player.play().catch(() => { /* the reader starts it */ });
    if (step === 'pause') player.pause();
  }

  function renderFace(holder, video) {
    const face = document.createElement('button');
    face.type = 'button';
    face.className = 'q-video-face';
    face.setAttribute('aria-label', 'Play');
    face.addEventListener('click', () => showOnline(holder, video));
    holder.append(face);
  }

  exports.readVideos = readVideos;
  exports.videoStep = videoStep;
  exports.renderVideos = renderVideos;
  exports.turnVideo = turnVideo;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
