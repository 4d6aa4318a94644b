// The page around the core: it forwards every input to a handler of the
// core (pb_do), then shows the state the core returns (pb_state) and copies
// the changed rectangles of the core's pixels to the drawing. It decides
// nothing about the picture itself. This module starts it; the others are
// named where it imports them. Built into one classic script by esbuild
// (web/CMakeLists.txt), after the core's own script.
import {$, INFO_H, INFO_W, LABEL_PX, LONGEST_LINK, drawing, info, page} from './shared.js';
import {call, describe, setStartLanguage, text, withTexts} from './core.js';
import {translatePage} from './texts.js';
import {fitCanvases, layerOps, measure, putChanged, relayoutIfWanted, relayoutNow, show, showing} from './view.js';
import {TickClock} from './animation.js';
import {currentLink, pageAddress} from './pictures.js';
import {showError} from './dialogs.js';
import {wire} from './wiring.js';
import {installAsApp} from './app.js';

function start() {
  // The link's settings, read first: an address far longer than any link
  // to a picture (a link's values are at most 1000 characters each) is
  // cut to the page's own before anything else, since the browser pays
  // for a long address in each worker the page starts (seconds for an
  // address of megabytes); it gets the picture's own link when set.
  const preset = location.hash.replace(/^#/, '');
  const addressCut = preset.length > LONGEST_LINK;
  if (addressCut) history.replaceState(null, '', pageAddress());
  wire();
  // The browser's language where the program has it, else German; the
  // page's texts in it before anything is measured or drawn.
  const preferred = (navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language || '']).join(',');
  const startLanguage = withTexts([preferred], function (p) { return UTF8ToString(_pb_choose_language(p)); });
  setStartLanguage(startLanguage);
  if (startLanguage !== 'de') {
    withTexts([startLanguage], function (l) { _pb_start_language(l); });
    translatePage();
    showing('lang', startLanguage);
  }
  page.size = measure();
  // The splash shrunk to the width of a phone held upright, centred there.
  const shrink = Math.min(1, (page.size.w - 16) / INFO_W);
  if (shrink < 1) { info.style.transformOrigin = '0 0'; info.style.transform = 'scale(' + shrink + ')'; }
  _pb_start(page.size.w, page.size.h, page.size.ratio, page.size.header, Math.round(INFO_W * shrink),
            Math.round(INFO_H * shrink), LABEL_PX);
  fitCanvases();
  putChanged(true);
  show();
  relayoutIfWanted(); // the live values of a link take room from the drawing
  $('bild').hidden = false; // hidden in the document until now: nothing of it moves when shown
  window.pendelbild.firstPicture = performance.now();
  describe();
  setTimeout(function () { call('timer2'); }, 3000); // the splash goes after three seconds
  if (preset) {
    const messages = withTexts([preset], function (p) { return UTF8ToString(_pb_preset(p)); });
    if (addressCut) history.replaceState(null, '', currentLink());
    show();
    relayoutNow(); // a language of the link's
    if (messages) showError(messages);
  }
  installAsApp();
  window.pendelbild.ready = true;
}

// For tests and for the curious: the program's check of itself and a few
// read-outs; nothing here changes the picture.
window.pendelbild = {
  ready: false, ticks: 0, firstPicture: 0, serviceWorker: false, onTick: null, floor: false,
  tickMs: 0, // the script's time in the ticks so far, for the benchmarks
  resizes: 0, // drawings laid out anew for a new size or header
  // The handlers by name, as the page's own controls call them.
  act: function (name, a, b, c, typed) { return call(name, a, b, c, typed); },
  state: function () {
    const s = JSON.parse(UTF8ToString(_pb_state(-1)));
    const ops = layerOps(s.layer), list = [];
    for (let i = 0; i < ops.length; i += 5) list.push(Array.prototype.slice.call(ops, i, i + 5));
    s.layer.ops = list; // the page's own layer is left as it is: a check sees what it shows
    return s;
  },
  selfcheck: function () { return text(_pb_selfcheck); },
  // The animation's rule for ticks: a new clock of the given period.
  TickClock: TickClock,
  // Device pixels where the shown drawing differs from the scene drawn afresh.
  // The drawing's pixels as shown, read through a canvas kept for reading.
  shownPixels: function () {
    const w = drawing.width, h = drawing.height;
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    const g = c.getContext('2d', {willReadFrequently: true});
    g.drawImage(drawing, 0, 0);
    return g.getImageData(0, 0, w, h).data;
  },
  shownDiffersFromFresh: function () {
    const shown = window.pendelbild.shownPixels();
    let n = 0;
    const ptr = _pb_fresh(), w = drawing.width, h = drawing.height;
    const fresh = new Uint8Array(HEAPU8.buffer, ptr, w * h * 4);
    for (let i = 0; i < shown.length; i += 4)
      if (shown[i] !== fresh[i] || shown[i + 1] !== fresh[i + 1] || shown[i + 2] !== fresh[i + 2]) n++;
    return n;
  },
  // A promise of the device pixels where the layer as painted picture
  // after picture (only where it changed) differs from the same layer
  // painted whole; the layer is left painted whole.
  layerDiffersFromWhole: function () {
    return page.layerPainter.read(true).then(function (r) {
      const shown = r.shown, whole = r.whole, w = drawing.width;
      let n = 0;
      window.pendelbild.layerDiffers = [];
      if (!whole) return 0;
      // Compared as they show over the drawing (premultiplied by their
      // alpha), with a tolerance for smooth edges: the browser smooths a
      // path painted under a clip a little differently (up to about 12 of
      // 255 seen at an edge pixel), while a line left over differs by its
      // full colour.
      const off = function (i, k) {
        return k === 3 ? Math.abs(shown[i + 3] - whole[i + 3])
                       : Math.abs(shown[i + k] * shown[i + 3] - whole[i + k] * whole[i + 3]) / 255;
      };
      for (let i = 0; i < shown.length; i += 4)
        for (let k = 0; k < 4; ++k)
          if (off(i, k) > 32) {
            if (n++ < 5) window.pendelbild.layerDiffers.push([(i / 4) % w, Math.floor(i / 4 / w),
              Array.prototype.slice.call(shown, i, i + 4), Array.prototype.slice.call(whole, i, i + 4)]);
            break;
          }
      return n;
    });
  },
  // The layer's pixels as shown (RGBA), once what waits is painted.
  layerPixels: function () {
    return page.layerPainter.read(false).then(function (r) {
      return {width: drawing.width, height: drawing.height, data: r.shown, inWorker: page.layerPainter.inWorker};
    });
  },
  link: function () { return text(_pb_link); },
  svg: function () { return text(_pb_svg); }
};

if (typeof runtimeInitialized !== 'undefined' && runtimeInitialized) start();
else Module.onRuntimeInitialized = start;
