// The context menu: at the pointer, at the ball by keyboard, or by a long
// press; its items call the core's handlers, "Sprache / Language" lists the
// languages below it.
import {menu, page} from './shared.js';
import {call, text, tr} from './core.js';
import {copyLink, copyPicture, savePicture, saveSvg} from './pictures.js';
import {showHelp} from './dialogs.js';
import {overlayClosed, overlayOpening} from './overlays.js';

function menuItems() {
  const s = page.state;
  return [
    {label: s.animationCaption, action: function () { call('animation'); }, bold: true},
    {label: tr('Neustart'), action: function () { call('neustart'); }, disabled: !s.neustartEnabled},
    null,
    {label: tr('Linie durchgehend'), radio: true, checked: s.linie, action: function () { call('linie'); }},
    {label: tr('Linie ab Zeiger'), radio: true, checked: s.linieab, action: function () { call('linieab'); }},
    null,
    {label: tr('Geschwindigkeit'), checked: s.v, action: function () { call('v'); }},
    {label: tr('Beschleunigung'), checked: s.a, action: function () { call('a'); }},
    null,
    {label: tr('Messwerte'), checked: s.messwerte, action: function () { call('messwerte'); }},
    null,
    {label: tr('Bild kopieren'), action: copyPicture},
    {label: tr('Bild speichern …'), action: savePicture},
    null,
    {label: tr('Zweite Schwingung'), checked: s.zweite, action: function () { call('zweite'); }},
    {label: tr('Beschriftung'), checked: s.beschriftung, action: function () { call('beschriftung'); }},
    null,
    {label: tr('Bild als SVG speichern …'), action: saveSvg},
    {label: tr('Link zu diesem Bild'), action: copyLink},
    {label: tr('Hilfe'), action: showHelp}, // as F1, for screens with no keys
    null,
    // The same in every language, so that anyone finds it; it shows the
    // languages in the menu, each by its own name.
    {label: 'Sprache / Language', showsLanguages: true}
  ].concat(!languagesShown ? [] : JSON.parse(text(_pb_languages)).map(function (l) {
    return {label: l[1], radio: true, checked: s.lang === l[0], lang: l[0],
            action: function () { call('language', 0, 0, 0, l[0]); }};
  }));
}
let languagesShown = false; // the menu lists the languages below their item

export function openMenu(x, y) {
  overlayOpening();
  menu.textContent = '';
  menuItems().forEach(function (item) {
    if (!item) { menu.appendChild(document.createElement('hr')); return; }
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = item.label;
    b.addEventListener('pointermove', function (e) { // the mouse chooses as the arrows do
      if (e.pointerType === 'mouse' && !b.disabled && document.activeElement !== b) b.focus({preventScroll: true});
    });
    if ('checked' in item) {
      b.setAttribute('role', item.radio ? 'menuitemradio' : 'menuitemcheckbox');
      b.setAttribute('aria-checked', item.checked ? 'true' : 'false');
    } else {
      b.setAttribute('role', 'menuitem');
    }
    if (item.bold) b.className = 'fett';
    if (item.lang) { b.lang = item.lang; b.className = 'sprache'; }
    b.disabled = !!item.disabled;
    if (item.showsLanguages) {
      b.setAttribute('aria-expanded', languagesShown ? 'true' : 'false');
      b.addEventListener('click', function () {
        languagesShown = true;
        openMenu(parseFloat(menu.style.left) || 0, parseFloat(menu.style.top) || 0);
        const languages = menu.querySelectorAll('button.sprache');
        if (languages.length) languages[languages.length - 1].scrollIntoView({block: 'nearest'});
        const chosen = menu.querySelector('button.sprache[aria-checked=true]');
        if (chosen) chosen.focus({preventScroll: true});
      });
    } else {
      b.addEventListener('click', function () { closeMenu(); item.action(); });
    }
    menu.appendChild(b);
  });
  menu.hidden = false;
  const w = menu.offsetWidth, h = menu.offsetHeight;
  menu.style.left = Math.max(0, Math.min(x, window.innerWidth - w)) + 'px';
  menu.style.top = Math.max(0, Math.min(y, window.innerHeight - h)) + 'px';
  const first = menu.querySelector('button:not(:disabled)');
  if (first) first.focus({preventScroll: true});
}
export function closeMenu() {
  languagesShown = false;
  if (!menu.hidden) { menu.hidden = true; menu.textContent = ''; overlayClosed(); }
}
// An open menu stays inside the viewport when the viewport changes.
export function keepMenuInside() {
  if (menu.hidden) return;
  const w = menu.offsetWidth, h = menu.offsetHeight;
  menu.style.left = Math.max(0, Math.min(parseFloat(menu.style.left) || 0, window.innerWidth - w)) + 'px';
  menu.style.top = Math.max(0, Math.min(parseFloat(menu.style.top) || 0, window.innerHeight - h)) + 'px';
}

// The arrows and Esc in the menu.
export function wireMenu() {
  menu.addEventListener('keydown', function (e) {
    const items = Array.prototype.slice.call(menu.querySelectorAll('button:not(:disabled)'));
    const i = items.indexOf(document.activeElement);
    if (e.key === 'ArrowDown') { items[(i + 1) % items.length].focus(); e.preventDefault(); }
    else if (e.key === 'ArrowUp') { items[(i - 1 + items.length) % items.length].focus(); e.preventDefault(); }
    else if (e.key === 'Escape') { closeMenu(); e.preventDefault(); }
    e.stopPropagation();
  });
}
