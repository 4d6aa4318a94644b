// What leaves the page: the picture saved or copied (as the screen shows
// it), the SVG, the link to this picture, and the short notice after.
import {$, drawing, page} from './shared.js';
import {text, tr} from './core.js';
import {showError} from './dialogs.js';

// The drawing as the screen shows it: pixels, layer and ball.
function pictureCanvas() {
  const c = document.createElement('canvas');
  c.width = drawing.width; c.height = drawing.height;
  const g = c.getContext('2d');
  g.drawImage(drawing, 0, 0);
  page.layerPainter.paintOn(g);
  const r = page.size.ratio;
  g.setTransform(r, 0, 0, r, 0, 0);
  g.beginPath();
  g.ellipse(page.state.kugelX + 5, page.state.kugelY - page.state.header + 5, 4.5, 4.5, 0, 0, 2 * Math.PI);
  g.fillStyle = page.state.kugelColor; g.fill();
  g.strokeStyle = '#ff0000'; g.lineWidth = 1; g.stroke();
  return c;
}
function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}
export function savePicture() { pictureCanvas().toBlob(function (b) { download(b, 'Pendelbild.png'); }, 'image/png'); }
export function saveSvg() { download(new Blob([text(_pb_svg)], {type: 'image/svg+xml'}), 'Pendelbild.svg'); }
export function copyPicture() {
  if (!navigator.clipboard || !window.ClipboardItem) {
    showError(tr('Dieser Browser lässt kein Bild in die Zwischenablage; bitte „Bild speichern …“ wählen.'), true);
    return;
  }
  pictureCanvas().toBlob(function (b) {
    navigator.clipboard.write([new ClipboardItem({'image/png': b})])
      .then(function () { notice(tr('Bild kopiert')); })
      .catch(function () {
        showError(tr('Dieser Browser lässt kein Bild in die Zwischenablage; bitte „Bild speichern …“ wählen.'), true);
      });
  }, 'image/png');
}
export function pageAddress() { return location.href.split('#')[0]; }
export function currentLink() { return pageAddress() + '#' + text(_pb_link); }
export function copyLink() {
  const link = currentLink();
  history.replaceState(null, '', link);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(link).then(function () { notice(tr('Link kopiert')); },
                                             function () { notice(tr('Link steht in der Adresszeile')); });
  } else {
    notice(tr('Link steht in der Adresszeile'));
  }
}
let noticeTimer = 0;
function notice(message) {
  const n = $('hinweis');
  n.textContent = message; n.style.display = 'block';
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(function () { n.style.display = 'none'; }, 2000);
}
