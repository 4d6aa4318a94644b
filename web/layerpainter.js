// The layer over the drawing (the second oscillation, the sum, the labels
// and the legend), painted smooth from the core's operations: its lines laid
// into the pixels by the desktop's rule, the legend's panel, the lines over
// it and the texts by the browser.
//
// Where the browser can hand a canvas to a worker, the layer is painted
// there: at 4K with every addition its two travelling curves are most of a
// tick's work, and on the page's own thread they left it too little time
// for 60 ticks a second. Elsewhere it is painted on the page's thread.

// Paints the layer on the 2D context c of a canvas at device pixel ratio r:
// its lines, then its texts with a white halo; only inside the changed
// rectangles where they are named (what does not move is not painted again),
// else whole. Self-contained: the worker is made from its source.
function paintLayerOn(c, r, layer, ops, changed) {
  const ANCHOR_ALIGN = ['left', 'center', 'right'];
  // The page's fonts: Arial or its metric twin, then fonts with Cyrillic and
  // Arabic letters that systems commonly have.
  const LAYER_FONTS = 'Arial, "Liberation Sans", Helvetica, "DejaVu Sans", "Noto Sans", "Noto Sans Arabic", ' +
                    'Tahoma, sans-serif';
  const PANEL_OPACITY = 0.85, PANEL_BORDER = '#808080'; // as the core's panel
  c.restore(); c.save(); // no clip left from the picture before
  c.setTransform(1, 0, 0, 1, 0, 0);
  const W = c.canvas.width, H = c.canvas.height, rects = [];
  if (changed) {
    if (!changed.length) return;
    changed.forEach(function (q) {
      // Whole device pixels around the drawing's rectangle.
      const x = Math.floor(q[0] * r), y = Math.floor(q[1] * r);
      rects.push([x, y, Math.ceil((q[0] + q[2]) * r) - x, Math.ceil((q[1] + q[3]) * r) - y]);
    });
  } else {
    rects.push([0, 0, W, H]);
  }
  // The lines before the first shape go straight into the pixels, which
  // also clears the rectangles; without such lines they are cleared here.
  let firstShape = 0, lines = false;
  while (firstShape < ops.length && ops[firstShape] < 7) {
    lines = lines || ops[firstShape] === 6;
    firstShape += 5;
  }
  if (lines && W && H) {
    const keep = paintLayerOn.kept || (paintLayerOn.kept = {});
    if (!keep.img || keep.img.width !== W || keep.img.height !== H) keep.img = c.createImageData(W, H);
    strokeLinesInto(keep.img, rects, r, ops, firstShape, keep);
    rects.forEach(function (q) { c.putImageData(keep.img, 0, 0, q[0], q[1], q[2], q[3]); });
  } else {
    rects.forEach(function (q) { c.clearRect(q[0], q[1], q[2], q[3]); });
  }
  if (changed) {
    c.beginPath();
    rects.forEach(function (q) { c.rect(q[0], q[1], q[2], q[3]); });
    c.clip();
  }
  c.setTransform(r, 0, 0, r, 0, 0);
  c.translate(0.5, 0.5); // a point of the drawing is the centre of its pixel
  c.lineCap = 'round'; c.lineJoin = 'round';
  let pen = '#000000', width = 1, brush = '#ffffff', solid = true, atX = 0, atY = 0;
  let open = false; // a path of lines with one pen, stroked once
  const flush = function () { if (open) { c.stroke(); open = false; } };
  const hex = function (v) { return '#' + ('000000' + (v & 0xFFFFFF).toString(16)).slice(-6); };
  for (let i = 0; i < ops.length; i += 5) {
    const a = ops[i + 1], b = ops[i + 2];
    switch (ops[i]) {
      case 0: flush(); pen = hex(a); break;            // pen colour
      case 1: flush(); width = Math.max(1, a); break;  // pen width
      case 3: brush = hex(a); break;                   // brush colour
      case 4: solid = a === 0; break;                  // brush style
      case 5: atX = a; atY = b; if (open) c.moveTo(a, b); break; // move to
      case 6:                                          // line to
        if (i < firstShape) { atX = a; atY = b; break; } // laid into the pixels above
        if (!open) {
          c.strokeStyle = pen; c.lineWidth = width;
          c.beginPath(); c.moveTo(atX, atY); open = true;
        }
        c.lineTo(a, b);
        atX = a; atY = b;
        break;
      case 7: case 8: {                                // ellipse, rectangle
        flush();
        c.strokeStyle = pen; c.lineWidth = width; c.fillStyle = brush;
        c.beginPath();
        const w = ops[i + 3] - a - 1, h = ops[i + 4] - b - 1;
        if (ops[i] === 7) c.ellipse(a + w / 2, b + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
        else c.rect(a, b, w, h);
        if (solid) c.fill();
        c.stroke();
        break;
      }
      case 9:                                          // panel
        flush();
        c.globalAlpha = PANEL_OPACITY; c.fillStyle = '#ffffff';
        c.fillRect(a, b, ops[i + 3] - a - 1, ops[i + 4] - b - 1);
        c.globalAlpha = 1; c.strokeStyle = PANEL_BORDER; c.lineWidth = 1;
        c.strokeRect(a, b, ops[i + 3] - a - 1, ops[i + 4] - b - 1);
        break;
    }
  }
  flush();
  if (!layer.texts.length) return;
  c.translate(-0.5, -0.5);
  c.font = layer.textPx + 'px ' + LAYER_FONTS;
  c.textBaseline = 'middle';
  const height = layer.textPx * 1.15;
  layer.texts.forEach(function (t) {
    const anchor = t[4], col = anchor % 3, row = Math.floor(anchor / 3);
    c.textAlign = ANCHOR_ALIGN[col]; // the same side in either direction
    c.direction = t[6] ? 'rtl' : 'ltr'; // right to left where it has such letters
    const y = t[1] + (1 - row) * height / 2;
    c.lineWidth = Math.max(2, layer.textPx / 6) * 2;
    c.strokeStyle = '#ffffff';
    c.strokeText(t[2], t[0], y);
    c.fillStyle = t[3];
    c.fillText(t[2], t[0], y);
  });
}

// The layer's lines (its operations before the first shape) laid straight
// into the pixels of `img` (ImageData, straight RGBA) inside the device
// rectangles `rects` ([x, y, w, h], cleared first), at device pixel ratio r,
// by the rule of the desktop's smooth stroke: each pixel takes a line's
// colour by its share of the pen (whole within half the pen's width of the
// line, none half a pixel beyond), once however many pieces of the line
// reach it. Several times faster than the browser's smooth stroke of a wide
// line, which was most of a tick's work at 4K. `keep` holds the shares
// between pictures (kept zero).
function strokeLinesInto(img, rects, r, ops, end, keep) {
  const W = img.width, H = img.height, data = img.data;
  if (!keep.shares || keep.shares.length < W * H) keep.shares = new Uint8Array(W * H);
  const shares = keep.shares;
  // The rectangles cleared. Pixels outside them may take lines too: they
  // are never put on the canvas, and cleared when a rectangle next takes them.
  let top = H, bottom = -1, left = W, right = -1;
  for (let k = 0; k < rects.length; k++) {
    const q = rects[k];
    const x0 = Math.max(0, q[0]), x1 = Math.min(W, q[0] + q[2]) - 1;
    const y0 = Math.max(0, q[1]), y1 = Math.min(H, q[1] + q[3]) - 1;
    if (x0 > x1 || y0 > y1) continue;
    for (let y = y0; y <= y1; y++) data.fill(0, (y * W + x0) * 4, (y * W + x1 + 1) * 4);
    top = Math.min(top, y0); bottom = Math.max(bottom, y1);
    left = Math.min(left, x0); right = Math.max(right, x1);
  }
  if (bottom < 0) return;
  const given = []; // runs of shares given: row, first and last column
  function piece(ax, ay, bx, by, reach) {
    const dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy, len = Math.sqrt(len2);
    const inv = len2 > 0 ? 1 / len2 : 0;
    const ya = Math.max(top, Math.ceil(Math.min(ay, by) - reach - 0.5));
    const yb = Math.min(bottom, Math.floor(Math.max(ay, by) + reach - 0.5));
    const lo0 = Math.min(ax, bx) - reach, hi0 = Math.max(ax, bx) + reach;
    for (let y = ya; y <= yb; y++) {
      const py = y + 0.5 - ay;
      let lo = lo0, hi = hi0;
      if (dy !== 0) { // the band along the line
        const xc = ax + dx * py / dy, hx = reach * len / Math.abs(dy);
        lo = Math.max(lo, xc - hx); hi = Math.min(hi, xc + hx);
      } else if (Math.abs(py) > reach) continue;
      if (dx !== 0) { // across the length, with the round ends
        const u0 = (-reach * len - py * dy) / dx, u1 = ((len + reach) * len - py * dy) / dx;
        lo = Math.max(lo, ax + Math.min(u0, u1)); hi = Math.min(hi, ax + Math.max(u0, u1));
      }
      const xa = Math.max(left, Math.ceil(lo - 0.5)), xb = Math.min(right, Math.floor(hi - 0.5));
      if (xa > xb) continue;
      const row = y * W;
      for (let x = xa; x <= xb; x++) {
        const px = x + 0.5 - ax;
        const t = Math.min(1, Math.max(0, (px * dx + py * dy) * inv));
        const ex = px - t * dx, ey = py - t * dy;
        const v = (Math.min(1, Math.max(0, reach - Math.sqrt(ex * ex + ey * ey))) * 255 + 0.5) | 0;
        if (v > shares[row + x]) shares[row + x] = v;
      }
      given.push(y, xa, xb);
    }
  }
  // Whole pixels written at once (R, G, B, A in memory: A in the top byte).
  const words = keep.words && keep.words.buffer === data.buffer ? keep.words
                                                              : (keep.words = new Uint32Array(data.buffer));
  function lay(color) { // the shares given over the pixels, then cleared
    const cr = (color >> 16) & 255, cg = (color >> 8) & 255, cb = color & 255;
    const rgb = (cb << 16 | cg << 8 | cr) >>> 0;
    for (let g = 0; g < given.length; g += 3) {
      const row = given[g] * W, xa = given[g + 1], xb = given[g + 2];
      for (let x = xa; x <= xb; x++) {
        const v = shares[row + x];
        if (!v) continue;
        shares[row + x] = 0;
        const was = words[row + x], da = was >>> 24;
        if (v === 255 || da === 0) {
          words[row + x] = (rgb | v << 24) >>> 0;
          continue;
        }
        // Over what is there (straight alpha): the line's share, then the rest.
        const keepA = da * (255 - v) / 255, outA = v + keepA;
        const r = (cr * v + (was & 255) * keepA) / outA + 0.5 | 0;
        const gg = (cg * v + (was >> 8 & 255) * keepA) / outA + 0.5 | 0;
        const b = (cb * v + (was >> 16 & 255) * keepA) / outA + 0.5 | 0;
        words[row + x] = (r | gg << 8 | b << 16 | (outA + 0.5 | 0) << 24) >>> 0;
      }
    }
    given.length = 0;
  }
  let color = 0, width = 1, atX = 0, atY = 0;
  const points = [];
  function flush() {
    if (points.length >= 4) {
      const reach = Math.max(0.5, width * r / 2) + 0.5;
      for (let p = 0; p + 3 < points.length; p += 2)
        piece(points[p], points[p + 1], points[p + 2], points[p + 3], reach);
      lay(color);
    }
    points.length = 0;
  }
  for (let i = 0; i < end; i += 5) {
    const a = ops[i + 1], b = ops[i + 2];
    switch (ops[i]) {
      case 0: if ((a & 0xFFFFFF) !== color) flush(); color = a & 0xFFFFFF; break;
      case 1: if (Math.max(1, a) !== width) flush(); width = Math.max(1, a); break;
      case 5: flush(); atX = a; atY = b; break;
      case 6:
        if (!points.length) points.push((atX + 0.5) * r, (atY + 0.5) * r);
        points.push((a + 0.5) * r, (b + 0.5) * r);
        atX = a; atY = b;
        break;
    }
  }
  flush();
}

// A canvas's pixels (RGBA), read through a canvas kept for reading.
function canvasPixels(canvas) {
  const w = canvas.width, h = canvas.height;
  if (!w || !h) return new Uint8ClampedArray(0);
  const copy = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(w, h)
                                                    : document.createElement('canvas');
  copy.width = w; copy.height = h;
  const g = copy.getContext('2d', {willReadFrequently: true});
  g.drawImage(canvas, 0, 0);
  return g.getImageData(0, 0, w, h).data;
}

// The worker's side: the canvas handed over, its size, the pictures to
// paint and the requests for what it shows. Pictures that arrive faster
// than frames are painted together at the next frame (their changed
// rectangles joined); a request for the pixels paints what waits first.
function layerWorkerMain() {
  let c = null, ratio = 1, waiting = null, frameAsked = false;
  const nextFrame = self.requestAnimationFrame ? self.requestAnimationFrame.bind(self)
                                             : function (f) { setTimeout(f, 0); };
  function paintWaiting() {
    if (!waiting) return;
    const w = waiting;
    waiting = null;
    paintLayerOn(c, ratio, w.layer, w.ops, w.changed);
  }
  function pixels() { return canvasPixels(c.canvas); }
  self.onmessage = function (e) {
    const m = e.data;
    if (m.canvas) { c = m.canvas.getContext('2d'); c.save(); }
    if (m.width !== undefined) { // a new size clears the canvas: painted whole next
      paintWaiting();
      c.canvas.width = m.width; c.canvas.height = m.height;
      c.save();
    }
    if (m.picture) {
      ratio = m.ratio;
      let changed = m.picture.changed;
      if (waiting && waiting.changed && changed) changed = waiting.changed.concat(changed);
      else if (waiting) changed = null;
      waiting = {layer: m.picture.layer, ops: m.picture.ops, changed: changed};
      if (!frameAsked) {
        frameAsked = true;
        nextFrame(function () { frameAsked = false; paintWaiting(); });
      }
    }
    if (m.read) { // what it shows, then (if asked) the same painted whole
      paintWaiting();
      const shown = pixels();
      let whole = null;
      if (m.whole && m.last) {
        paintLayerOn(c, ratio, m.last.layer, m.last.ops, null);
        whole = pixels();
      }
      self.postMessage({read: m.read, shown: shown, whole: whole},
                       [shown.buffer].concat(whole ? [whole.buffer] : []));
    }
  };
}

// The layer canvas and how it is painted: paint(layer, ops, changed),
// resize(width, height), and read(whole) → a promise of its pixels as shown
// (RGBA, not premultiplied) and, with whole, of the same layer painted
// whole (which it then shows).
function LayerPainter(canvas, onPage) {
  let last = null, ratio = 1;
  const reads = {};
  let worker = null, readCount = 0;
  if (!onPage && canvas.transferControlToOffscreen && typeof Worker !== 'undefined') {
    try {
      const source = paintLayerOn + '\n' + strokeLinesInto + '\n' + canvasPixels + '\n(' +
                   layerWorkerMain + ')();';
      worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
      const offscreen = canvas.transferControlToOffscreen();
      worker.postMessage({canvas: offscreen}, [offscreen]);
      worker.onmessage = function (e) {
        const done = reads[e.data.read];
        delete reads[e.data.read];
        done(e.data);
      };
    } catch (e) {
      worker = null; // painted here
    }
  }
  const ctx = worker ? null : canvas.getContext('2d');
  if (ctx) ctx.save();
  function readHere(whole) {
    const shown = canvasPixels(canvas);
    let again = null;
    if (whole && last) {
      paintLayerOn(ctx, ratio, last.layer, last.ops, null);
      again = canvasPixels(canvas);
    }
    return Promise.resolve({shown: shown, whole: again});
  }
  return {
    inWorker: !!worker,
    resize: function (width, height) {
      if (worker) worker.postMessage({width: width, height: height});
      else { canvas.width = width; canvas.height = height; ctx.save(); }
    },
    paint: function (layer, ops, changed, r) {
      ratio = r;
      const own = new Int32Array(ops); // kept: the core's memory changes with the next picture
      last = {layer: {texts: layer.texts, textPx: layer.textPx}, ops: own};
      if (worker) worker.postMessage({picture: {layer: last.layer, ops: own, changed: changed}, ratio: r});
      else paintLayerOn(ctx, r, last.layer, own, changed);
    },
    read: function (whole) {
      if (!worker) return readHere(whole);
      return new Promise(function (resolve) {
        const id = ++readCount;
        reads[id] = resolve;
        worker.postMessage({read: id, whole: !!whole, last: whole ? last : null});
      });
    },
    // Paints the layer whole over what another context shows (a picture to
    // save): on a canvas of its own first, since painting it clears what is
    // under it.
    paintOn: function (c) {
      if (!last || !c.canvas.width || !c.canvas.height) return;
      const own = document.createElement('canvas');
      own.width = c.canvas.width; own.height = c.canvas.height;
      const g = own.getContext('2d');
      g.save();
      paintLayerOn(g, ratio, last.layer, last.ops, null);
      c.save();
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.drawImage(own, 0, 0);
      c.restore();
    }
  };
}
