// A PDF file made in the browser from page pictures: one page per JPEG
// picture, the picture filling the page (96 pixels to the inch).
(function (exports) {
  'use strict';

  function latin1Bytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  // pictures: [{ jpeg: Uint8Array, width, height }] (width and height in
  // pixels) -> Uint8Array of the PDF file.
  function makePdf(pictures) {
    if (!pictures.length) throw new Error('no pages');
    const chunks = [];
    let length = 0;
    const offsets = [];
    const push = (part) => {
      const bytes = typeof part === 'string' ? latin1Bytes(part) : part;
      chunks.push(bytes);
      length += bytes.length;
    };
    const object = (number, parts) => {
      offsets[number] = length;
      push(number + ' 0 obj\n');
      for (const part of parts) push(part);
      push('\nendobj\n');
    };

    push('%PDF-1.4\n%\xe2\xe3\xcf\xd3\n');
    const pageNumbers = pictures.map((_, i) => 3 + i * 3);
    object(1, ['<< /Type /Catalog /Pages 2 0 R >>']);
    object(2, ['<< /Type /Pages /Count ' + pictures.length + ' /Kids [' + pageNumbers.map((n) => n + ' 0 R').join(' ') + '] >>']);
    pictures.forEach((picture, i) => {
      const w = Math.max(1, Math.round(picture.width));
      const h = Math.max(1, Math.round(picture.height));
      const pw = (w * 0.75).toFixed(2);
      const ph = (h * 0.75).toFixed(2);
      const page = pageNumbers[i];
      const content = 'q ' + pw + ' 0 0 ' + ph + ' 0 0 cm /Im0 Do Q';
      object(page, ['<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ' + pw + ' ' + ph + '] /Resources << /XObject << /Im0 '
        + (page + 2) + ' 0 R >> >> /Contents ' + (page + 1) + ' 0 R >>']);
      object(page + 1, ['<< /Length ' + content.length + ' >>\nstream\n' + content + '\nendstream']);
      object(page + 2, ['<< /Type /XObject /Subtype /Image /Width ' + w + ' /Height ' + h
        + ' /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length ' + picture.jpeg.length + ' >>\nstream\n',
      picture.jpeg, '\nendstream']);
    });
    const count = 3 + pictures.length * 3;
    const xref = length;
    let table = 'xref\n0 ' + count + '\n0000000000 65535 f \n';
    for (let n = 1; n < count; n++) table += String(offsets[n]).padStart(10, '0') + ' 00000 n \n';
    push(table + 'trailer\n<< /Size ' + count + ' /Root 1 0 R >>\nstartxref\n' + xref + '\n%%EOF\n');

    const out = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) { out.set(c, at); at += c.length; }
    return out;
  }

  exports.makePdf = makePdf;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
