// The book password as bookinfo.xml stores it: standard Base64 of the UTF-8
// bytes of the password scrambled with a key made from the page size. A
// courtesy lock: the key is rebuilt from the document itself, so this hides
// the password from a casual look but protects nothing.
(function (exports) {
  'use strict';

  // The mark that a book without a password stores in place of one.
  const NO_PASSWORD_MARK = 'Vox-Blank';

  function utf8Bytes(text) {
    return Array.from(new TextEncoder().encode(text));
  }

  // Key bytes 0 .. length - 2 are used in turn (a one-byte key throughout);
  // the text's last byte is left as it is.
  function walk(bytes, keyBytes, sign) {
    const result = bytes.slice();
    if (!keyBytes.length) return result;
    let k = 1;
    for (let i = 0; i + 1 < result.length; i++) {
      result[i] = (result[i] + sign * keyBytes[k - 1] + 256) & 0xff;
      k += 1;
      if (k > keyBytes.length - 1) k = 1;
    }
    return result;
  }

  function scrambleBytes(bytes, keyText) { return walk(bytes, utf8Bytes(keyText), +1); }
  function unscrambleBytes(bytes, keyText) { return walk(bytes, utf8Bytes(keyText), -1); }

  // Ten upper-case hex digits from the decimal text of the 32-bit product.
  function makeScrambleKey(width, height) {
    const product = Math.imul(width | 0, height | 0);
    const d = String(product);
    const t = d.slice(-3) + d.slice(0, 2);
    let key = '';
    for (const c of t) key += ((c.charCodeAt(0) >> 1) & 0x7f).toString(16).toUpperCase().padStart(2, '0');
    return key;
  }

  function bytesToBase64(bytes) {
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary);
  }

  function base64ToBytes(text) {
    const binary = atob(text.trim());
    const bytes = [];
    for (let i = 0; i < binary.length; i++) bytes.push(binary.charCodeAt(i));
    return bytes;
  }

  // What bookinfo.xml holds for the password text of a page size.
  function encodePassword(password, pageWidth, pageHeight) {
    return bytesToBase64(scrambleBytes(utf8Bytes(password), makeScrambleKey(pageWidth, pageHeight)));
  }

  // { required, check(text) -> bool }. An empty or unreadable attribute and
  // the no-password mark open the book without asking.
  function passwordGate(stored, pageWidth, pageHeight) {
    const open = { required: false, check: () => true };
    if (!stored || !stored.trim()) return open;
    let bytes;
    try {
      bytes = base64ToBytes(stored);
    } catch (e) {
      return open;
    }
    const plain = unscrambleBytes(bytes, makeScrambleKey(pageWidth, pageHeight));
    const markBytes = utf8Bytes(NO_PASSWORD_MARK);
    if (plain.length === markBytes.length && plain.every((b, i) => b === markBytes[i])) return open;
    return {
      required: true,
      check: (text) => {
        const typed = utf8Bytes(String(text));
        return typed.length === plain.length && typed.every((b, i) => b === plain[i]);
      },
    };
  }

  exports.NO_PASSWORD_MARK = NO_PASSWORD_MARK;
  exports.makeScrambleKey = makeScrambleKey;
  exports.scrambleBytes = scrambleBytes;
  exports.unscrambleBytes = unscrambleBytes;
  exports.encodePassword = encodePassword;
  exports.passwordGate = passwordGate;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
