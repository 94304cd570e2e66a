/* The page script of the fixed-layout e-book: shows the links, buttons,
   videos and sounds of the page from the package's data files. Sizes in the
   data files are those of the published book's page pictures; they are
   scaled to the book size below. */
var bookWidth = $bookWidth;
var bookHeight = $bookHeight;
var bookPageCount = $bookPageCount;

function pageIndex() {
  return parseInt(document.body.getAttribute('data-page'), 10) || 1;
}

function pageFile(page) {
  return sprintf('page%02d.xhtml', page);
}

function numberOf(element, name) {
  return parseFloat(element.getAttribute(name)) || 0;
}

// Places box at the item's rectangle, scaled from its page width to the book.
function place(box, item) {
  var pageWidth = numberOf(item, 'pagewidth') || bookWidth;
  var scale = bookWidth / pageWidth;
  $(box).css({
    left: Math.round(numberOf(item, 'x') * scale) + 'px',
    top: Math.round(numberOf(item, 'y') * scale) + 'px',
    width: Math.round(numberOf(item, 'width') * scale) + 'px',
    height: Math.round(numberOf(item, 'height') * scale) + 'px'
  });
}

function showImage(href) {
  var overlay = $('<div class="imageBox"></div>');
  overlay.append($('<img class="shown" alt=""/>').attr('src', href));
  overlay.append($('<img class="close" src="images/close.png" alt="close"/>').on('click', function () {
    overlay.remove();
  }));
  $('#page').append(overlay);
}

var playing = null;
function playSound(href) {
  if (playing)
    playing.pause();
  playing = new Audio(href);
  playing.play();
}

// What a click on a link or button does, from its action attributes.
function actionOf(item) {
  var type = item.getAttribute('type');
  var destination = item.getAttribute('destination') || '';
  if (type === 'image')
    return function () { showImage(destination); };
  if (type === 'audio')
    return function () { playSound(destination); };
  if (type === 'video')
    return function () { showVideo(destination, item); };
  var page = /^page:(\d+)/.exec(destination);
  if (page)
    return function () { window.location.href = pageFile(parseInt(page[1], 10)); };
  if (/^(https?:|mailto:)/.test(destination))
    return function () { window.location.href = destination; };
  return null;
}

function addActionBox(item, box) {
  place(box, item);
  var action = actionOf(item);
  if (action)
    box.on('click', function (event) { event.preventDefault(); action(); });
  $('#pageObjects').append(box);
}

function showVideo(href, item) {
  var video = $('<video controls="controls" autoplay="autoplay"></video>').attr('src', href);
  addActionBox(item, video);
}

function itemsOfPage(xml, selector, page, pageAttribute) {
  return $(xml).find(selector).filter(function () {
    return parseInt(this.getAttribute(pageAttribute), 10) === page;
  });
}

function load(file, done) {
  $.ajax({ url: file, dataType: 'xml', success: done });
}

$(function () {
  var page = pageIndex();
  load(sprintf('data/page%d_links.xml', page), function (xml) {
    $(xml).find('hotlink').each(function () {
      var link = $('<a href="#"></a>').css({
        'background-color': this.getAttribute('color') || 'transparent',
        opacity: numberOf(this, 'opacity')
      });
      addActionBox(this, link);
    });
  });
  load('data/buttons.xml', function (xml) {
    itemsOfPage(xml, 'buttons > *', page, 'page').each(function () {
      var button = $('<img alt=""/>').attr('src', this.getAttribute('image'));
      addActionBox(this, button);
    });
  });
  load('data/videos.xml', function (xml) {
    itemsOfPage(xml, 'videos > *', page, 'page').each(function () {
      if (!this.getAttribute('url'))
        return;
      var video = $('<video></video>').attr('src', this.getAttribute('url'));
      if (this.getAttribute('showControl') === 'true')
        video.attr('controls', 'controls');
      if (this.getAttribute('autoRepeat') === 'true')
        video.attr('loop', 'loop');
      if (this.getAttribute('autoPlay') === 'true')
        video.attr('autoplay', 'autoplay');
      place(video, this);
      $('#pageObjects').append(video);
    });
  });
  load('data/sounds.xml', function (xml) {
    itemsOfPage(xml, 'pages > *', page, 'pageNumber').each(function () {
      var sound = new Audio(this.getAttribute('url'));
      sound.loop = this.getAttribute('repeat') === 'true';
      sound.play();
    });
  });
});
