// Showing the core's state: the changed pixels copied to the drawing, the
// header's switches, the ball, the splash and the layer; and the page's
// size: the header's rows, the drawing below it, laid out anew when the
// viewport changes.
import {$, HEADER, WEBKIT, ball, drawing, field, info, layerCanvas, page} from './shared.js';
import {text} from './core.js';
import {translatePage} from './texts.js';
import {openSecondDialog} from './dialogs.js';
import {wantFrame} from './animation.js';
import {keepMenuInside} from './menu.js';
import {placeLiveValues, showLiveValues} from './livevalues.js';

let header = HEADER;       // more rows where one does not hold them all (a phone upright)
let ctx = null;            // the drawing's canvas
let image = null, imageKey = ''; // the core's pixels, seen in the wasm memory
let layer = {opCount: 0, texts: [], textPx: 0}, layerVersion = -1;

// A view into the wasm memory, kept while the memory stays the same: a call
// of the core may grow it and so detach the view, so take it after the
// calls that come before its use.
function viewOfPixels() {
  const ptr = _pb_pixels(), w = _pb_device_width(), h = _pb_device_height();
  const key = ptr + ':' + w + ':' + h;
  if (!image || imageKey !== key || image.data.buffer !== HEAPU8.buffer) {
    image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
    imageKey = key;
  }
  return image;
}

export function putChanged(all) {
  const rects = JSON.parse(text(_pb_dirty)); // taken (and so cleared) before the view
  const img = viewOfPixels();
  if (all) { ctx.putImageData(img, 0, 0); return; }
  const r = page.size.ratio;
  for (let i = 0; i < rects.length; i++) {
    const x0 = Math.max(0, Math.floor(rects[i][0] * r)), y0 = Math.max(0, Math.floor(rects[i][1] * r));
    const x1 = Math.min(img.width, Math.ceil((rects[i][0] + rects[i][2]) * r));
    const y1 = Math.min(img.height, Math.ceil((rects[i][1] + rects[i][3]) * r));
    if (x1 > x0 && y1 > y0) ctx.putImageData(img, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }
}

export function setPressed(id, on) { $(id).setAttribute('aria-pressed', on ? 'true' : 'false'); }

const shown = {};  // what the page shows now, to change only what changed
export function showing(key, value) {
  if (shown[key] === value) return false;
  shown[key] = value;
  return true;
}

export function show() {
  putChanged(false);
  page.state = JSON.parse(UTF8ToString(_pb_state(layerVersion)));
  const s = page.state;
  if (showing('kugelShown', s.kugelShown)) ball.style.display = s.kugelShown ? 'block' : 'none';
  // Moved as a layer of its own: no layout, no repaint of what lies beneath.
  if (showing('kugel', s.kugelX + ',' + s.kugelY))
    ball.style.transform = 'translate(' + s.kugelX + 'px,' + s.kugelY + 'px)';
  if (showing('kugelColor', s.kugelColor)) ball.style.background = s.kugelColor;
  if (field.value !== s.phaseField) field.value = s.phaseField;
  if (showing('phaseFieldEnabled', s.phaseFieldEnabled)) {
    field.readOnly = !s.phaseFieldEnabled;
    field.classList.toggle('aus', !s.phaseFieldEnabled);
  }
  if (showing('redrawEnabled', s.redrawEnabled)) $('bphase').disabled = !s.redrawEnabled;
  if (showing('v', s.v)) setPressed('bv', s.v);
  if (showing('a', s.a)) setPressed('ba', s.a);
  if (showing('linie', s.linie)) setPressed('blinie', s.linie);
  if (showing('linieab', s.linieab)) setPressed('blinieaus', s.linieab);
  if (showing('timer1', s.timer1)) {
    setPressed('banimation', s.timer1);
    // The live values are read out when they change, but not every tick.
    $('messwerte').setAttribute('aria-live', s.timer1 ? 'off' : 'polite');
  }
  const live = $('messwerte');
  if (showing('messwerte', s.messwerte)) {
    live.hidden = !s.messwerte;
    relayoutSoon(); // placed for the header, or in a bar the drawing makes room for
  }
  if (s.messwerte && showing('liveValues', s.liveValues)) showLiveValues(live, s.liveValues);
  showInfo(s);
  if (s.layer) {
    layer = s.layer; layerVersion = s.layerVersion;
    paintLayer(s.layer, layerOps(s.layer), s.layerChanged);
  }
  else s.layer = layer; // sent only when it changed
  if (showing('lang', s.lang)) translatePage();
  // The page mirrors for a language written right to left; the drawing,
  // its canvases and the ball are placed by their left edges and do not.
  if (showing('rtl', s.rtl)) document.documentElement.dir = s.rtl ? 'rtl' : 'ltr';
  if (s.secondDialog) openSecondDialog();
  if (s.timer1) wantFrame();
}

let infoWasShown = false;
function showInfo(s) {
  if (!showing('info', s.infoShown + ':' + s.infoX + ':' + s.infoY)) return;
  if (s.infoShown) {
    info.style.display = 'block';
    info.style.left = s.infoX + 'px';
    info.style.top = s.infoY + 'px';
    infoWasShown = true;
  } else if (infoWasShown) {
    // It slides down to where the core moved it, then goes.
    infoWasShown = false;
    info.style.top = s.infoY + 'px';
    setTimeout(function () { info.style.display = 'none'; }, 450);
  }
}

// The layer's operations, five numbers each, read from the wasm memory.
export function layerOps(l) {
  const at = _pb_layer_ops() >> 2;
  return HEAP32.subarray(at, at + 5 * l.opCount);
}

// The layer over the drawing, painted where it changed. An empty layer is
// not shown at all: the browser then has one canvas less to put together
// with the page for every picture.
export function paintLayer(layer, ops, changed) {
  layerCanvas.style.visibility = ops.length || layer.texts.length ? 'visible' : 'hidden';
  page.layerPainter.paint(layer, ops, changed, page.size.ratio);
}

// The header in one row, or in two where one row cannot hold every
// control at a finger's size; the drawing starts below it.
// The header takes as many rows as its controls need, each HEADER high:
// wrapped, the rows are counted from where its shown controls stand.
function fitHeader() {
  const k = $('kopf');
  k.classList.remove('zweizeilig');
  k.style.height = '';
  let rows = 1;
  if (k.scrollWidth > k.clientWidth + 1) {
    k.classList.add('zweizeilig');
    k.style.height = 'auto';
    const tops = {};
    Array.prototype.forEach.call(k.children, function (c) {
      if (c.offsetParent !== null && c.offsetWidth > 0) tops[Math.round(c.offsetTop / HEADER)] = true;
    });
    rows = Math.max(2, Object.keys(tops).length);
    k.style.height = rows * HEADER + 'px';
  }
  header = rows * HEADER;
  $('bild').style.top = header + 'px';
  document.documentElement.style.setProperty('--kopf', header + 'px');
}

export function measure() {
  fitHeader();
  const bar = placeLiveValues();
  return {w: Math.max(50, Math.floor(window.innerWidth)),
          h: Math.max(50, Math.floor(window.innerHeight) - header - bar),
          ratio: window.devicePixelRatio || 1, header: header};
}

export function fitCanvases() {
  const dw = _pb_device_width(), dh = _pb_device_height();
  drawing.width = dw; drawing.height = dh;
  [drawing, layerCanvas].forEach(function (c) {
    c.style.width = page.size.w + 'px'; c.style.height = page.size.h + 'px';
  });
  ctx = drawing.getContext('2d', {alpha: false, willReadFrequently: WEBKIT});
  // A test may ask for the layer painted on the page's own thread.
  if (!page.layerPainter) page.layerPainter = LayerPainter(layerCanvas, !!window.pendelbildLayerOnPage);
  page.layerPainter.resize(dw, dh);
  image = null;
  layerVersion = -1; // a new layer canvas: paint it again
}

let relayoutWanted = false;
export function relayoutSoon() {
  if (relayoutWanted) return;
  relayoutWanted = true;
  requestAnimationFrame(function () {
    if (relayoutWanted) relayoutNow();
  });
}
export function relayoutNow() {
  relayoutWanted = false;
  const m = measure();
  keepMenuInside();
  if (m.w === page.size.w && m.h === page.size.h && m.ratio === page.size.ratio && m.header === page.size.header) return;
  page.size = m;
  window.pendelbild.resizes++;
  _pb_resize(page.size.w, page.size.h, page.size.ratio, page.size.header);
  fitCanvases();
  putChanged(true);
  show();
}

// A relayout asked for while the page started, done at once.
export function relayoutIfWanted() { if (relayoutWanted) relayoutNow(); }
