const test = require('node:test');
const assert = require('node:assert/strict');
const { parseXml, xmlChild } = require('./load')('xmlreader');

test('reads the forms the book documents are written in', () => {
  const cases = [
    // line-written documents: byte order mark, declaration with blanks around "="
    ['\ufeff<?xml version = "1.0" encoding = "UTF-8"?>\r\n<contents>\r\n  <content title="A &amp; B" page="1"/>\r\n</contents>\r\n',
      (r) => assert.equal(xmlChild(r, 'content').attributes.title, 'A & B')],
    // pages.xml: no declaration at all
    ['<pages preload="true">\r\n<page id="1" shadow="true" source="content/pages/page1.jpg" thumb="t"/>\r\n</pages>',
      (r) => assert.equal(r.children.length, 1)],
    // message text as CDATA, with markup inside
    ['<hotlinks><hotlink page="1"><![CDATA[<b>hi</b> & bye]]></hotlink></hotlinks>',
      (r) => assert.equal(r.children[0].text, '<b>hi</b> & bye')],
    // single quotes, comments, numeric character references
    ["<a x='1'><!-- c --><b y='&#65;&#x42;'/></a>", (r) => assert.equal(xmlChild(r, 'b').attributes.y, 'AB')],
  ];
  for (const [text, check] of cases) check(parseXml(text));
});

test('refuses malformed documents', () => {
  for (const text of ['', '<a>', '<a></b>', '<a/><b/>', 'text<a/>', '<a b=1/>', '<a><![CDATA[x</a>', '<a b="<"/>']) {
    assert.throws(() => parseXml(text), Error, JSON.stringify(text));
  }
});
