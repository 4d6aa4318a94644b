// The page's own texts (shell.html), German in the document, put into the
// language in force.
import {$, menu} from './shared.js';
import {language, text, tr} from './core.js';
import {openMenu} from './menu.js';
import {relayoutSoon} from './view.js';

// The page's texts in the document (between tags, and the labels, titles
// and alternative texts), German as written, in the language in force;
// those the core fills in (live values, description, help, messages, the
// menu) are left to it.
const FILLED_BY_CORE = '#messwerte, #beschreibung, #ansage, #hilfe-titel, #hilfe-text, #hilfe-tasten, ' +
                     '#fehler-text, #menu, #hinweis, script, style, datalist, [translate=no]';
const germanTexts = new Map(), germanAttributes = new Map();
export function translatePage() {
  document.documentElement.lang = language();
  const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walk.nextNode(); n; n = walk.nextNode()) {
    if (n.parentElement.closest(FILLED_BY_CORE)) continue;
    if (!germanTexts.has(n)) {
      if (!/[A-Za-zÄÖÜäöüß]/.test(n.nodeValue)) continue;
      germanTexts.set(n, n.nodeValue);
    }
    const german = germanTexts.get(n), core = german.trim();
    n.nodeValue = german.replace(core, tr(core));
  }
  // (the core fills in the content of some elements, not their names)
  document.body.querySelectorAll('[aria-label], [title], [alt]').forEach(function (el) {
    if (el.closest('[translate=no]') || el.parentElement.closest(FILLED_BY_CORE)) return;
    if (!germanAttributes.has(el)) {
      const kept = {};
      ['aria-label', 'title', 'alt'].forEach(function (a) {
        if (el.getAttribute(a)) kept[a] = el.getAttribute(a);
      });
      germanAttributes.set(el, kept);
    }
    const german = germanAttributes.get(el);
    Object.keys(german).forEach(function (a) { el.setAttribute(a, tr(german[a])); });
  });
  // The amplitudes offered with the language's decimal sign.
  const list = $('amp-werte');
  list.textContent = '';
  JSON.parse(text(_pb_amplitudes)).forEach(function (value) {
    const o = document.createElement('option');
    o.value = value;
    list.appendChild(o);
  });
  delete $('hilfe').dataset.filled; // filled again, in the new language, when next opened
  $('hilfe-tasten').textContent = '';
  if (!menu.hidden) openMenu(parseFloat(menu.style.left) || 0, parseFloat(menu.style.top) || 0);
  relayoutSoon(); // the header may need another row for longer texts
}
