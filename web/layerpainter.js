// The layer over the drawing (the second oscillation, the sum, the labels
// and the legend), painted smooth by the browser from the core's operations.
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
  var ANCHOR_ALIGN = ['left', 'center', 'right'];
  var PANEL_OPACITY = 0.85, PANEL_BORDER = '#808080'; // as the core's panel
  c.restore(); c.save(); // no clip left from the picture before
  c.setTransform(1, 0, 0, 1, 0, 0);
  if (changed) {
    if (!changed.length) return;
    c.beginPath();
    changed.forEach(function (q) {
      // Whole device pixels around the drawing's rectangle.
      var x = Math.floor(q[0] * r), y = Math.floor(q[1] * r);
      var w = Math.ceil((q[0] + q[2]) * r) - x, h = Math.ceil((q[1] + q[3]) * r) - y;
      c.clearRect(x, y, w, h);
      c.rect(x, y, w, h);
    });
    c.clip();
  } else {
    c.clearRect(0, 0, c.canvas.width, c.canvas.height);
  }
  c.setTransform(r, 0, 0, r, 0, 0);
  c.translate(0.5, 0.5); // a point of the drawing is the centre of its pixel
  c.lineCap = 'round'; c.lineJoin = 'round';
  var pen = '#000000', width = 1, brush = '#ffffff', solid = true, atX = 0, atY = 0;
  var open = false; // a path of lines with one pen, stroked once
  var flush = function () { if (open) { c.stroke(); open = false; } };
  var hex = function (v) { return '#' + ('000000' + (v & 0xFFFFFF).toString(16)).slice(-6); };
  for (var i = 0; i < ops.length; i += 5) {
    var a = ops[i + 1], b = ops[i + 2];
    switch (ops[i]) {
      case 0: flush(); pen = hex(a); break;            // pen colour
      case 1: flush(); width = Math.max(1, a); break;  // pen width
      case 3: brush = hex(a); break;                   // brush colour
      case 4: solid = a === 0; break;                  // brush style
      case 5: atX = a; atY = b; if (open) c.moveTo(a, b); break; // move to
      case 6:                                          // line to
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
        var w = ops[i + 3] - a - 1, h = ops[i + 4] - b - 1;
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
  c.font = layer.textPx + 'px Arial, "Liberation Sans", sans-serif';
  c.textBaseline = 'middle';
  var height = layer.textPx * 1.15;
  layer.texts.forEach(function (t) {
    var anchor = t[4], col = anchor % 3, row = Math.floor(anchor / 3);
    c.textAlign = ANCHOR_ALIGN[col];
    var y = t[1] + (1 - row) * height / 2;
    c.lineWidth = Math.max(2, layer.textPx / 6) * 2;
    c.strokeStyle = '#ffffff';
    c.strokeText(t[2], t[0], y);
    c.fillStyle = t[3];
    c.fillText(t[2], t[0], y);
  });
}

// A canvas's pixels (RGBA), read through a canvas kept for reading.
function canvasPixels(canvas) {
  var w = canvas.width, h = canvas.height;
  if (!w || !h) return new Uint8ClampedArray(0);
  var copy = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(w, h)
                                                    : document.createElement('canvas');
  copy.width = w; copy.height = h;
  var g = copy.getContext('2d', {willReadFrequently: true});
  g.drawImage(canvas, 0, 0);
  return g.getImageData(0, 0, w, h).data;
}

// The worker's side: the canvas handed over, its size, the pictures to
// paint and the requests for what it shows. Pictures that arrive faster
// than frames are painted together at the next frame (their changed
// rectangles joined); a request for the pixels paints what waits first.
function layerWorkerMain() {
  var c = null, ratio = 1, waiting = null, frameAsked = false;
  var nextFrame = self.requestAnimationFrame ? self.requestAnimationFrame.bind(self)
                                             : function (f) { setTimeout(f, 0); };
  function paintWaiting() {
    if (!waiting) return;
    var w = waiting;
    waiting = null;
    paintLayerOn(c, ratio, w.layer, w.ops, w.changed);
  }
  function pixels() { return canvasPixels(c.canvas); }
  self.onmessage = function (e) {
    var m = e.data;
    if (m.canvas) { c = m.canvas.getContext('2d'); c.save(); }
    if (m.width !== undefined) { // a new size clears the canvas: painted whole next
      paintWaiting();
      c.canvas.width = m.width; c.canvas.height = m.height;
      c.save();
    }
    if (m.picture) {
      ratio = m.ratio;
      var changed = m.picture.changed;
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
      var shown = pixels(), whole = null;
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
  var last = null, ratio = 1;
  var worker = null, reads = {}, readCount = 0;
  if (!onPage && canvas.transferControlToOffscreen && typeof Worker !== 'undefined') {
    try {
      var source = paintLayerOn + '\n' + canvasPixels + '\n(' + layerWorkerMain + ')();';
      worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
      var offscreen = canvas.transferControlToOffscreen();
      worker.postMessage({canvas: offscreen}, [offscreen]);
      worker.onmessage = function (e) {
        var done = reads[e.data.read];
        delete reads[e.data.read];
        done(e.data);
      };
    } catch (e) {
      worker = null; // painted here
    }
  }
  var ctx = worker ? null : canvas.getContext('2d');
  if (ctx) ctx.save();
  function readHere(whole) {
    var shown = canvasPixels(canvas), again = null;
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
      var own = new Int32Array(ops); // kept: the core's memory changes with the next picture
      last = {layer: {texts: layer.texts, textPx: layer.textPx}, ops: own};
      if (worker) worker.postMessage({picture: {layer: last.layer, ops: own, changed: changed}, ratio: r});
      else paintLayerOn(ctx, r, last.layer, own, changed);
    },
    read: function (whole) {
      if (!worker) return readHere(whole);
      return new Promise(function (resolve) {
        var id = ++readCount;
        reads[id] = resolve;
        worker.postMessage({read: id, whole: !!whole, last: whole ? last : null});
      });
    },
    // Paints the layer whole on another context (a picture to save).
    paintOn: function (c) { if (last) paintLayerOn(c, ratio, last.layer, last.ops, null); }
  };
}
