// A small XML reader for the book's documents: elements, attributes, text and
// CDATA, comments and declarations skipped. It runs the same in the browser
// (classic script, no modules: they cannot load from file:// in Chromium) and
// in node for the tests. Malformed input throws an Error with a position.
(function (exports) {
  'use strict';

  const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
  // The most characters of one attribute, name="value", that are read: the
  // publisher leaves out of the link scripts a link with a longer one.
  const ATTRIBUTE_CHARACTERS = 100000;

  function decodeEntities(text) {
    if (text.indexOf('&') < 0) return text;
    return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);/g, (whole, name) => {
      if (name[0] === '#') {
        const code = name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
        return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : whole;
      }
      return Object.prototype.hasOwnProperty.call(ENTITIES, name) ? ENTITIES[name] : whole;
    });
  }

  // An element: { name, attributes: {name: value}, children: [elements], text }
  // where text joins the element's own text and CDATA.
  function parseXml(source) {
    if (typeof source !== 'string') throw new Error('XML text expected');
    let text = source;
    if (text.charCodeAt(0) === 0xfeff) text = text.slice(1);
    let pos = 0;
    const stack = [];
    let root = null;

    const fail = (what) => { throw new Error(what + ' at character ' + pos); };

    while (pos < text.length) {
      const lt = text.indexOf('<', pos);
      const chunk = text.slice(pos, lt < 0 ? text.length : lt);
      if (chunk.length) {
        if (stack.length) stack[stack.length - 1].text += decodeEntities(chunk);
        else if (chunk.trim()) fail('text outside the root element');
      }
      if (lt < 0) break;
      pos = lt;
      if (text.startsWith('<?', pos)) {
        const end = text.indexOf('?>', pos);
        if (end < 0) fail('unclosed declaration');
        pos = end + 2;
      } else if (text.startsWith('<!--', pos)) {
        const end = text.indexOf('-->', pos);
        if (end < 0) fail('unclosed comment');
        pos = end + 3;
      } else if (text.startsWith('<![CDATA[', pos)) {
        const end = text.indexOf(']]>', pos);
        if (end < 0) fail('unclosed CDATA section');
        if (!stack.length) fail('CDATA outside the root element');
        stack[stack.length - 1].text += text.slice(pos + 9, end);
        pos = end + 3;
      } else if (text.startsWith('<!', pos)) {
        const end = text.indexOf('>', pos);
        if (end < 0) fail('unclosed markup');
        pos = end + 1;
      } else if (text.startsWith('</', pos)) {
        const match = /^<\/([^\s>]+)\s*>/.exec(text.slice(pos, pos + 300));
        if (!match) fail('bad closing tag');
        const open = stack.pop();
        if (!open || open.name !== match[1]) fail('closing tag ' + match[1] + ' does not match');
        pos += match[0].length;
      } else {
        pos += 1;
        const nameMatch = /^[A-Za-z_:][\w.:-]*/.exec(text.slice(pos, pos + 200));
        if (!nameMatch) fail('bad element name');
        const element = { name: nameMatch[0], attributes: {}, children: [], text: '' };
        pos += nameMatch[0].length;
        for (;;) {
          while (/\s/.test(text[pos] || '')) pos++;
          if (text.startsWith('/>', pos)) { pos += 2; break; }
          if (text[pos] === '>') { pos += 1; stack.push(element); break; }
          const attr = /^([A-Za-z_:][\w.:-]*)\s*=\s*("([^"<]*)"|'([^'<]*)')/.exec(text.slice(pos, pos + ATTRIBUTE_CHARACTERS));
          if (!attr) fail('bad attribute in ' + element.name);
          const value = attr[3] !== undefined ? attr[3] : attr[4];
          element.attributes[attr[1]] = decodeEntities(value);
          pos += attr[0].length;
        }
        if (stack.length && stack[stack.length - 1] !== element) stack[stack.length - 1].children.push(element);
        else if (stack.length > 1) stack[stack.length - 2].children.push(element);
        else if (!root) root = element;
        else fail('second root element');
      }
    }
    if (stack.length) fail('unclosed element ' + stack[stack.length - 1].name);
    if (!root) fail('no root element');
    return root;
  }

  function child(element, name) {
    return (element && element.children.find((c) => c.name === name)) || null;
  }

  function childrenNamed(element, name) {
    return element ? element.children.filter((c) => !name || c.name === name) : [];
  }

  exports.parseXml = parseXml;
  exports.xmlChild = child;
  exports.xmlChildren = childrenNamed;
})(typeof module === 'object' && module.exports ? module.exports : (self.Quillora = self.Quillora || {}));
