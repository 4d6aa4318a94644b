import {drawing, menu} from './shared.js';

// Where the keys go back to when the menu, a dialog, the help or the
// error box closes: the element that had them before the first of these
// opened, else the drawing (the keys then act on the picture, never on
// the page's body, from which Tab would leave the page).
let keysBefore = null;
// An element that can hold the keys: not the page itself, nor an element
// of a closed dialog or of something hidden (Firefox may leave the focus
// on the document's root, or on the button of a dialog just closed).
function holdsKeys(a) {
  return !!a && a !== document.body && a !== document.documentElement && document.contains(a) &&
         !a.closest('dialog:not([open]), [hidden]');
}
export function overlayOpening() {
  if (!menu.hidden || anyDialogOpen()) return; // opened from another: keep the first one's
  const a = document.activeElement;
  keysBefore = holdsKeys(a) && !menu.contains(a) ? a : null;
}
export function overlayClosed() {
  setTimeout(function () {
    if (!menu.hidden || anyDialogOpen()) return;
    if (holdsKeys(document.activeElement)) return; // the user chose where
    keysToDrawing(keysBefore);
    keysBefore = null;
  }, 0);
}
export function keysToDrawing(before) {
  const to = holdsKeys(before) && !before.disabled && !before.hidden ? before : drawing;
  to.focus({preventScroll: true});
}

// Whether a dialog, the help or the error box is open.
export function anyDialogOpen() {
  return ['einstellungen', 'zweite', 'fehler', 'hilfe'].some(function (id) {
    return document.getElementById(id).open;
  });
}
