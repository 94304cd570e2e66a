/* A small printf-style formatter for the page scripts: %d, %02d (any width,
   zero or blank padded), %s and %%. */
function sprintf(format) {
  var args = arguments;
  var next = 1;
  return String(format).replace(/%(0?)(\d*)([dsf%])/g, function (match, zero, width, kind) {
    if (kind === '%')
      return '%';
    var value = args[next++];
    var text = kind === 'd' ? String(Math.trunc(Number(value) || 0)) : String(value);
    var size = parseInt(width || '0', 10);
    while (text.length < size)
      text = (zero ? '0' : ' ') + text;
    return text;
  });
}
