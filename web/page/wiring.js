// The page's controls and keys wired to the core's handlers: the header's
// field and buttons, the keys for the picture, the menu's keys, the
// dialogs, the pointer on the drawing, and the viewport's changes.
import {$, KEYS, ball, field, menu, page} from './shared.js';
import {call} from './core.js';
import {relayoutSoon, setPressed} from './view.js';
import {wantFrame} from './animation.js';
import {wirePointer} from './pointer.js';
import {closeMenu, openMenu, wireMenu} from './menu.js';
import {copyPicture, savePicture} from './pictures.js';
import {openSecondDialog, openSettings, showHelp, wireDialogs} from './dialogs.js';
import {anyDialogOpen, keysToDrawing, overlayClosed} from './overlays.js';

export function wire() {
  const icon = document.querySelector('link[rel=icon]');
  if (icon) icon.href = pendelbildIcons.programm;
  document.querySelectorAll('img[data-icon]').forEach(function (img) {
    img.src = pendelbildIcons[img.dataset.icon];
  });
  const kopf = $('kopf');
  kopf.addEventListener('pointermove', function (e) {
    if (e.pointerType === 'mouse' && page.state && !page.state.phaseFieldEnabled) call('header');
  });
  // Touch has no hover: a tap on the header does what the mouse over it does.
  kopf.addEventListener('pointerdown', function (e) {
    if (e.pointerType !== 'mouse' && page.state && !page.state.phaseFieldEnabled) call('header');
  });
  field.addEventListener('focus', function () { if (!page.state.phaseFieldEnabled) call('header'); });
  // A header button pressed with the mouse leaves the keys where they
  // were (on the picture or in the field), as the desktop's tool buttons
  // do; by keyboard it keeps them.
  kopf.addEventListener('mousedown', function (e) {
    if (e.target.closest && e.target.closest('button')) e.preventDefault();
  });
  field.addEventListener('click', function () { call('field'); });
  wireDialogs();
  wireMenu();
  ['einstellungen', 'zweite', 'fehler', 'hilfe'].forEach(function (id) {
    $(id).addEventListener('close', overlayClosed);
  });
  field.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') { e.preventDefault(); call('redraw', 0, 0, 0, field.value); }
    // Esc leaves the field (its text stays): the keys act on the picture again.
    if (e.key === 'Escape') { e.preventDefault(); keysToDrawing(null); }
    e.stopPropagation();
  });
  $('bphase').addEventListener('click', function () { call('redraw', 0, 0, 0, field.value); });
  $('neu').addEventListener('click', function () { location.reload(); });
  $('neuweg').addEventListener('click', function () { $('neuleiste').hidden = true; });
  $('bv').addEventListener('click', function () { call('v'); });
  $('ba').addEventListener('click', function () { call('a'); });
  $('blinie').addEventListener('click', function () { call('linie'); });
  $('blinieaus').addEventListener('click', function () { call('linieab'); });
  $('banimation').addEventListener('click', function () { call('animation'); });
  $('bwerkzeug').addEventListener('click', openSettings);
  $('bzweite').addEventListener('click', openSecondDialog);
  const full = $('bvollbild');
  if (!document.fullscreenEnabled) full.hidden = true;
  full.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(function () { full.hidden = true; });
  });
  document.addEventListener('fullscreenchange', function () {
    setPressed('bvollbild', !!document.fullscreenElement);
  });

  const area = $('bild');
  wirePointer(area);
  document.addEventListener('pointerdown', function (e) {
    if (!menu.hidden && !menu.contains(e.target)) closeMenu();
  });

  // The menu by keyboard: the context-menu key or Shift+F10 opens it at
  // the ball, with the focus on its first item (the phase field keeps
  // its own menu).
  const menuByKey = function (e) {
    return e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey && !e.ctrlKey && !e.altKey);
  };
  const openMenuAtBall = function () {
    const r = ball.getBoundingClientRect();
    openMenu(r.left + r.width / 2, r.top + r.height / 2);
  };
  document.addEventListener('contextmenu', function (e) {
    const t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA') || area.contains(t)) return;
    e.preventDefault(); // the keyboard's own: the menu is opened on its key
  });
  document.addEventListener('keydown', function (e) {
    if (anyDialogOpen() || !menu.hidden) return;
    const t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA')) return;
    if (menuByKey(e)) { e.preventDefault(); openMenuAtBall(); return; }
    const ctrl = e.ctrlKey || e.metaKey;
    if (ctrl && !e.altKey && (e.key === 'c' || e.key === 'C')) { e.preventDefault(); copyPicture(); return; }
    if (ctrl && !e.altKey && (e.key === 's' || e.key === 'S')) { e.preventDefault(); savePicture(); return; }
    if (e.key === 'F1') { e.preventDefault(); showHelp(); return; }
    if (ctrl || e.altKey || !(e.key in KEYS)) return;
    if (e.key === ' ' && t && t.tagName === 'BUTTON') return; // Space presses the focused button
    e.preventDefault();
    call('key', KEYS[e.key], e.shiftKey ? 1 : 0);
  });

  window.addEventListener('resize', relayoutSoon);
  window.addEventListener('orientationchange', relayoutSoon);
  // A screen of another sharpness (the window moved to the projector's
  // screen) may keep the size: the device pixel ratio is watched apart.
  const watchRatio = function () {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', function () { relayoutSoon(); watchRatio(); }, {once: true});
  };
  watchRatio();
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && page.state && page.state.timer1) wantFrame();
  });
}
