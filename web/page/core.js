// The bridge to the core: its handlers called by name, texts handed over
// through its heap, the page's texts in the language in force, and the
// picture's description.
import {$, field, page} from './shared.js';
import {show} from './view.js';
import {showError} from './dialogs.js';

// Runs a handler of the core (the phase field's text handed over first, as
// typed), shows the state after it and the message of a refused input.
// Texts go to the core through its heap: ccall's 'string' would put them
// on the small stack, four bytes a character, and a long link or a long
// typed text would overflow it.
export function onHeap(text) {
  const size = lengthBytesUTF8(text) + 1, ptr = _malloc(size);
  stringToUTF8(text, ptr, size);
  return ptr;
}
export function withTexts(texts, fn) {
  const ptrs = texts.map(onHeap);
  try { return fn.apply(null, ptrs); } finally { ptrs.forEach(function (p) { _free(p); }); }
}
export function call(name, a, b, c, typed) {
  withTexts([field.value], function (f) { _pb_set_field(f); });
  const message = withTexts([name, typed || ''], function (n, t) {
    return UTF8ToString(_pb_do(n, a || 0, b || 0, c || 0, t));
  });
  show();
  describe();
  if (message) showError(message);
  return message;
}
// The page's own texts in the language in force, from the core's catalogues.
let textCache = {}, textLanguage = '', startLanguage = 'de';
export function language() { return page.state ? page.state.lang : startLanguage; }
export function trc(context, german) {
  const lang = language();
  if (lang !== textLanguage) { textCache = {}; textLanguage = lang; }
  const key = context + '\u0004' + german;
  if (!(key in textCache))
    textCache[key] = withTexts([context, german], function (c, g) { return UTF8ToString(_pb_tr(c, g)); });
  return textCache[key];
}
export function tr(german) { return trc('', german); }
export function setStartLanguage(code) { startLanguage = code; }

// The picture in words once it has settled: spoken by a screen reader
// (the live region) and kept as the drawing's description.
export function describe() {
  if (page.state && page.state.timer1) return; // nothing is spoken while the animation runs
  const said = JSON.parse(text(_pb_announcement));
  if (said[0]) $('ansage').textContent = said[0];
  if (said[1]) $('beschreibung').textContent = said[1];
}
export function text(fn) { return UTF8ToString(fn()); }
