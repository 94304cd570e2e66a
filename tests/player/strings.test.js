const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const load = require('./load');
const strings = load('strings');
const { parseXml } = load('xmlreader');
const { readLanguages } = load('bookdata');

test('every language of languages.xml has every interface text', () => {
  const { languages } = readLanguages(parseXml(fs.readFileSync(path.join(load.templateDir, 'data', 'languages', 'languages.xml'), 'utf8')));
  assert.deepEqual(languages.map((l) => l.code).sort(), strings.INTERFACE_LANGUAGES.slice().sort());
  for (const { code } of languages) {
    const raw = strings.rawInterfaceTexts(code);
    assert.equal(raw.length, strings.INTERFACE_KEYS.length, code);
    assert.ok(raw.every((t) => typeof t === 'string' && t.trim()), code);
  }
  assert.equal(strings.interfaceTexts('FRA').next, 'Page suivante');
  assert.equal(strings.interfaceTexts('xyz').next, 'Next page');
});

test('the advice for Save as PDF from disk keeps the command and the address as they are typed', () => {
  for (const code of strings.INTERFACE_LANGUAGES) {
    const advice = strings.interfaceTexts(code).pdfFromDisk;
    assert.ok(advice.includes('python3 -m http.server') && advice.includes('http://localhost:8000/'), code);
  }
});

test('every interface language has a valid language tag for the page', () => {
  for (const code of strings.INTERFACE_LANGUAGES) {
    const tag = strings.languageTag(code);
    assert.deepEqual(Intl.getCanonicalLocales(tag), [tag], code);
    assert.notEqual(tag.length, 3, code + ' gives a three-letter code');
  }
  assert.equal(strings.languageTag('CHT'), 'zh-Hant');
  assert.equal(strings.languageTag('xyz'), 'en');
});
