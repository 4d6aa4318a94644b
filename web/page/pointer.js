// Input on the drawing: the mouse, a finger or a pen pressed, moved and
// lifted, each handed to the core; a long press opens the menu.
import {$, LONG_PRESS_MS, drawing, field, menu, page} from './shared.js';
import {call} from './core.js';
import {closeMenu, openMenu} from './menu.js';

let press = null;          // the pointer pressed on the drawing

function drawingPoint(e) {
  const r = drawing.getBoundingClientRect();
  return [Math.round(e.clientX - r.left), Math.round(e.clientY - r.top)];
}

// Ends the press the browser or a gesture took away: no drag mode left.
function cancelPress() {
  if (!press) return;
  clearTimeout(press.timer);
  press = null;
  call('cancel');
}

function onPointerDown(e) {
  closeMenu();
  // A press on the drawing takes the keys back from the phase field (the
  // press itself keeps the focus where it is).
  if (document.activeElement === field) field.blur();
  if (e.pointerType === 'mouse' && e.button !== 0) return;
  // A second finger (a pinch, a two-finger gesture): the first finger's
  // press ends, its long press with it.
  if (press && press.id !== e.pointerId) { cancelPress(); return; }
  const p = drawingPoint(e), touch = e.pointerType !== 'mouse';
  press = {id: e.pointerId, x: p[0], y: p[1], touch: touch, timer: 0};
  try { $('bild').setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
  call('press', p[0], p[1], touch ? 1 : 0);
  if (touch) {
    press.timer = setTimeout(function () {
      if (!press) return;
      const x = press.screenX, y = press.screenY;
      cancelPress(); // the long press opens the menu, and leaves no drag mode
      openMenu(x, y);
      // The finger still rests where the menu now lies (a small screen):
      // its lifting is no choice of an item.
      swallowRelease = true;
    }, LONG_PRESS_MS);
    press.screenX = e.clientX; press.screenY = e.clientY;
  }
  e.preventDefault();
}

let swallowRelease = false; // the lifting of a long press that opened the menu

function onPointerMove(e) {
  const p = drawingPoint(e);
  // A release the page did not see (it came while another button was
  // held, or outside): a move with no button down ends the press.
  if (press && press.id === e.pointerId && e.pointerType === 'mouse' && (e.buttons & 1) === 0) {
    onPointerUp(e);
    return;
  }
  if (press && press.id === e.pointerId) {
    if (Math.abs(p[0] - press.x) > 10 || Math.abs(p[1] - press.y) > 10) clearTimeout(press.timer);
    call('drag', p[0], p[1]);
  } else if (!press && e.pointerType === 'mouse') {
    if (page.state && page.state.ziehen) call('hover', p[0], p[1]);
  }
}

function onPointerUp(e) {
  if (!press || press.id !== e.pointerId) return;
  clearTimeout(press.timer);
  press = null;
  call('release');
}

// The drawing area's pointer events, and the release of a long press that
// opened the menu kept from choosing an item.
export function wirePointer(area) {
  area.addEventListener('pointerdown', onPointerDown);
  area.addEventListener('pointermove', onPointerMove);
  area.addEventListener('pointerup', onPointerUp);
  area.addEventListener('pointercancel', function (e) {
    if (press && press.id === e.pointerId) cancelPress();
  });
  area.addEventListener('contextmenu', function (e) {
    e.preventDefault();
    if (press && press.touch) cancelPress(); // the browser's long press, as the page's own
    openMenu(e.clientX, e.clientY);
  });
  document.addEventListener('click', function (e) {
    if (swallowRelease && menu.contains(e.target)) { e.preventDefault(); e.stopPropagation(); }
    swallowRelease = false;
  }, true);
  ['pointerdown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () { swallowRelease = false; }, true);
  });
}
