// The page around the core: it forwards every input to a handler of the
// core (pb_do), then shows the state the core returns (pb_state) and copies
// the changed rectangles of the core's pixels to the drawing. It decides
// nothing about the picture itself.
(function () {
  'use strict';
  // WebKit (Safari, the iPad's browsers, WebKitGTK) copies pixels into a
  // canvas kept for the graphics card slowly: 46 changed rectangles a tick
  // took 15 ms there, against 0.5 ms in a canvas kept in memory, which
  // Chromium in turn composes more slowly. The drawing's canvas is chosen
  // by engine.
  var WEBKIT = /AppleWebKit/.test(navigator.userAgent) && !/Chrome|Chromium|Edg/.test(navigator.userAgent);
  var HEADER = 48;           // the header bar's height in CSS pixels: one row of controls
  var header = HEADER;       // more rows where one does not hold them all (a phone upright)
  var INFO_W = 431, INFO_H = 246;
  var LABEL_PX = 22;         // the header's font size: the labels' text height
  var LONGEST_LINK = 65536; // characters after the '#' kept in the address
  var TICK_MS = 1000 / 60;   // at most 60 ticks a second, one a frame
  var LONG_PRESS_MS = 550;
  var KEYS = {' ': 0, 'ArrowRight': 1, 'ArrowLeft': 2, 'PageDown': 3, 'PageUp': 4, 'Home': 5,
              'v': 6, 'V': 6, 'a': 7, 'A': 7, 'l': 8, 'L': 8, 'b': 9, 'B': 9, 'Escape': 10};

  var $ = function (id) { return document.getElementById(id); };
  var drawing = $('zeichnung'), layerCanvas = $('ebene'), ball = $('kugel'), info = $('info');
  var field = $('ephase'), menu = $('menu');
  var ctx = null, layerPainter = null;
  var size = {w: 0, h: 0, ratio: 1};
  var image = null, imageKey = '';
  var state = null;
  var frameWanted = false;
  var press = null;          // the pointer pressed on the drawing
  var layer = {opCount: 0, texts: [], textPx: 0}, layerVersion = -1;

  // Runs a handler of the core (the phase field's text handed over first, as
  // typed), shows the state after it and the message of a refused input.
  // Texts go to the core through its heap: ccall's 'string' would put them
  // on the small stack, four bytes a character, and a long link or a long
  // typed text would overflow it.
  function onHeap(text) {
    var size = lengthBytesUTF8(text) + 1, ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  }
  function withTexts(texts, fn) {
    var ptrs = texts.map(onHeap);
    try { return fn.apply(null, ptrs); } finally { ptrs.forEach(function (p) { _free(p); }); }
  }
  function call(name, a, b, c, typed) {
    withTexts([field.value], function (f) { _pb_set_field(f); });
    var message = withTexts([name, typed || ''], function (n, t) {
      return UTF8ToString(_pb_do(n, a || 0, b || 0, c || 0, t));
    });
    show();
    describe();
    if (message) showError(message);
    return message;
  }
  // The page's own texts in the language in force, from the core's catalogues.
  var textCache = {}, textLanguage = '', startLanguage = 'de';
  function language() { return state ? state.lang : startLanguage; }
  function trc(context, german) {
    var lang = language();
    if (lang !== textLanguage) { textCache = {}; textLanguage = lang; }
    var key = context + '\u0004' + german;
    if (!(key in textCache))
      textCache[key] = withTexts([context, german], function (c, g) { return UTF8ToString(_pb_tr(c, g)); });
    return textCache[key];
  }
  function tr(german) { return trc('', german); }

  // The page's texts in the document (between tags, and the labels, titles
  // and alternative texts), German as written, in the language in force;
  // those the core fills in (live values, description, help, messages, the
  // menu) are left to it.
  var FILLED_BY_CORE = '#messwerte, #beschreibung, #ansage, #hilfe-titel, #hilfe-text, #hilfe-tasten, ' +
                       '#fehler-text, #menu, #hinweis, script, style, datalist, [translate=no]';
  var germanTexts = new Map(), germanAttributes = new Map();
  function translatePage() {
    document.documentElement.lang = language();
    var walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (var n = walk.nextNode(); n; n = walk.nextNode()) {
      if (n.parentElement.closest(FILLED_BY_CORE)) continue;
      if (!germanTexts.has(n)) {
        if (!/[A-Za-zÄÖÜäöüß]/.test(n.nodeValue)) continue;
        germanTexts.set(n, n.nodeValue);
      }
      var german = germanTexts.get(n), core = german.trim();
      n.nodeValue = german.replace(core, tr(core));
    }
    // (the core fills in the content of some elements, not their names)
    document.body.querySelectorAll('[aria-label], [title], [alt]').forEach(function (el) {
      if (el.closest('[translate=no]') || el.parentElement.closest(FILLED_BY_CORE)) return;
      if (!germanAttributes.has(el)) {
        var kept = {};
        ['aria-label', 'title', 'alt'].forEach(function (a) {
          if (el.getAttribute(a)) kept[a] = el.getAttribute(a);
        });
        germanAttributes.set(el, kept);
      }
      var german = germanAttributes.get(el);
      Object.keys(german).forEach(function (a) { el.setAttribute(a, tr(german[a])); });
    });
    // The amplitudes offered with the language's decimal sign.
    var list = $('amp-werte');
    list.textContent = '';
    JSON.parse(text(_pb_amplitudes)).forEach(function (value) {
      var o = document.createElement('option');
      o.value = value;
      list.appendChild(o);
    });
    delete help.dataset.filled; // filled again, in the new language, when next opened
    $('hilfe-tasten').textContent = '';
    if (!menu.hidden) openMenu(parseFloat(menu.style.left) || 0, parseFloat(menu.style.top) || 0);
    relayoutSoon(); // the header may need another row for longer texts
  }

  // The picture in words once it has settled: spoken by a screen reader
  // (the live region) and kept as the drawing's description.
  function describe() {
    if (state && state.timer1) return; // nothing is spoken while the animation runs
    var said = JSON.parse(text(_pb_announcement));
    if (said[0]) $('ansage').textContent = said[0];
    if (said[1]) $('beschreibung').textContent = said[1];
  }
  function text(fn) { return UTF8ToString(fn()); }

  // ---- Showing the core's state ---------------------------------------------

  function viewOfPixels() {
    var ptr = _pb_pixels(), w = _pb_device_width(), h = _pb_device_height();
    var key = ptr + ':' + w + ':' + h;
    if (!image || imageKey !== key || image.data.buffer !== HEAPU8.buffer) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
      imageKey = key;
    }
    return image;
  }

  function putChanged(all) {
    var img = viewOfPixels();
    var rects = JSON.parse(text(_pb_dirty));
    if (all) { ctx.putImageData(img, 0, 0); return; }
    var r = size.ratio;
    for (var i = 0; i < rects.length; i++) {
      var x0 = Math.max(0, Math.floor(rects[i][0] * r)), y0 = Math.max(0, Math.floor(rects[i][1] * r));
      var x1 = Math.min(img.width, Math.ceil((rects[i][0] + rects[i][2]) * r));
      var y1 = Math.min(img.height, Math.ceil((rects[i][1] + rects[i][3]) * r));
      if (x1 > x0 && y1 > y0) ctx.putImageData(img, 0, 0, x0, y0, x1 - x0, y1 - y0);
    }
  }

  function setPressed(id, on) { $(id).setAttribute('aria-pressed', on ? 'true' : 'false'); }

  var shown = {};  // what the page shows now, to change only what changed
  function showing(key, value) {
    if (shown[key] === value) return false;
    shown[key] = value;
    return true;
  }

  function show() {
    putChanged(false);
    state = JSON.parse(UTF8ToString(_pb_state(layerVersion)));
    var s = state;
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
    var live = $('messwerte');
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

  // The live values, each value unbroken (a line breaks only between two
  // values, the core's three spaces between them kept as a gap), in the
  // header's font where they fit, else smaller: at 14 px on three lines
  // before anything smaller. Where the header leaves them less than that (a
  // tablet or a phone) they go to a bar of their own at the foot, and the
  // drawing ends above it. Laid out on the core's widest read-out, each
  // value in a box as wide as its widest: the font and the breaks hold while
  // the values change.
  function showLiveValues(live, text) {
    var values = text.split('   ');
    if (live.children.length !== values.length) {
      live.textContent = '';
      values.forEach(function (v, i) {
        if (i) live.appendChild(document.createTextNode(' '));
        var span = document.createElement('span');
        span.className = 'wert';
        live.appendChild(span);
      });
    }
    for (var i = 0; i < values.length; i++) live.children[i].textContent = values[i];
    if (live.dataset.layout !== state.liveValuesLayout) relayoutSoon();
  }
  var MIN_LIVE_PX = 14;
  // Places the live values for the header as it stands; the height the bar
  // at the foot takes from the drawing.
  function placeLiveValues() {
    var live = $('messwerte');
    live.classList.remove('unten');
    if (!state || !state.messwerte) { live.dataset.layout = ''; return 0; }
    var widest = state.liveValuesLayout.split('   ');
    if (live.children.length !== widest.length) showLiveValues(live, state.liveValues);
    live.dataset.layout = state.liveValuesLayout;
    live.style.fontSize = LABEL_PX + 'px';
    for (var i = 0; i < widest.length; i++) {
      var span = live.children[i], shown = span.textContent;
      span.style.minWidth = '';
      span.textContent = widest[i];
      span.style.minWidth = (span.getBoundingClientRect().width / LABEL_PX) + 'em';
      span.textContent = shown;
    }
    if (fitLiveValues(live) >= MIN_LIVE_PX) return 0;
    live.classList.add('unten');
    fitLiveValues(live);
    return Math.ceil(live.getBoundingClientRect().height);
  }
  function fitLiveValues(live) {
    for (var px = LABEL_PX; px > 9; px--) {
      live.style.fontSize = px + 'px';
      if (live.scrollHeight <= live.clientHeight + 1 && live.scrollWidth <= live.clientWidth + 1) break;
    }
    return px;
  }

  var infoWasShown = false;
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
  function layerOps(l) {
    var at = _pb_layer_ops() >> 2;
    return HEAP32.subarray(at, at + 5 * l.opCount);
  }

  // The layer over the drawing, painted where it changed. An empty layer is
  // not shown at all: the browser then has one canvas less to put together
  // with the page for every picture.
  function paintLayer(layer, ops, changed) {
    layerCanvas.style.visibility = ops.length || layer.texts.length ? 'visible' : 'hidden';
    layerPainter.paint(layer, ops, changed, size.ratio);
  }

  // ---- Size ---------------------------------------------------------------------

  // The header in one row, or in two where one row cannot hold every
  // control at a finger's size; the drawing starts below it.
  // The header takes as many rows as its controls need, each HEADER high:
  // wrapped, the rows are counted from where its shown controls stand.
  function fitHeader() {
    var k = $('kopf');
    k.classList.remove('zweizeilig');
    k.style.height = '';
    var rows = 1;
    if (k.scrollWidth > k.clientWidth + 1) {
      k.classList.add('zweizeilig');
      k.style.height = 'auto';
      var tops = {};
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

  function measure() {
    fitHeader();
    var bar = placeLiveValues();
    return {w: Math.max(50, Math.floor(window.innerWidth)),
            h: Math.max(50, Math.floor(window.innerHeight) - header - bar),
            ratio: window.devicePixelRatio || 1, header: header};
  }

  function fitCanvases() {
    var dw = _pb_device_width(), dh = _pb_device_height();
    drawing.width = dw; drawing.height = dh;
    [drawing, layerCanvas].forEach(function (c) {
      c.style.width = size.w + 'px'; c.style.height = size.h + 'px';
    });
    ctx = drawing.getContext('2d', {alpha: false, willReadFrequently: WEBKIT});
    // A test may ask for the layer painted on the page's own thread.
    if (!layerPainter) layerPainter = LayerPainter(layerCanvas, !!window.pendelbildLayerOnPage);
    layerPainter.resize(dw, dh);
    image = null;
    layerVersion = -1; // a new layer canvas: paint it again
  }

  var relayoutWanted = false;
  function relayoutSoon() {
    if (relayoutWanted) return;
    relayoutWanted = true;
    requestAnimationFrame(function () {
      if (relayoutWanted) relayoutNow();
    });
  }
  function relayoutNow() {
    relayoutWanted = false;
    var m = measure();
    keepMenuInside();
    if (m.w === size.w && m.h === size.h && m.ratio === size.ratio && m.header === size.header) return;
    size = m;
    window.pendelbild.resizes++;
    _pb_resize(size.w, size.h, size.ratio, size.header);
    fitCanvases();
    putChanged(true);
    show();
  }

  // ---- Animation --------------------------------------------------------------

  function wantFrame() {
    if (frameWanted) return;
    frameWanted = true;
    requestAnimationFrame(frame);
  }
  // Whether a frame at time `now` (ms) takes a tick. The ticks are due by
  // the clock, every `period` ms from the first frame, at most one a frame: a
  // frame that comes a little early or late takes its tick (counting from
  // the last tick would drop it, and the ball would stop for a frame); after
  // a pause the count starts afresh, with no burst of ticks.
  function TickClock(period) {
    var start = -1e12, done = 0;
    return function (now) {
      var due = Math.round((now - start) / period);
      if (due > done + 2 || due < done) {
        start = now;
        done = -1;
        due = 0;
      }
      if (due <= done) return false;
      done = due;
      return true;
    };
  }
  var tickClock = TickClock(TICK_MS);

  function frame(now) {
    frameWanted = false;
    if (!state || !state.timer1) return;
    if (tickClock(now)) {
      window.pendelbild.ticks++;
      if (window.pendelbild.floor) { wantFrame(); return; } // measuring: the loop alone
      var started = performance.now();
      call('timer1');
      window.pendelbild.tickMs += performance.now() - started;
      if (window.pendelbild.onTick) window.pendelbild.onTick(state);
    } else {
      wantFrame();
    }
  }

  // ---- Input on the drawing ---------------------------------------------------------

  function drawingPoint(e) {
    var r = drawing.getBoundingClientRect();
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
    var p = drawingPoint(e), touch = e.pointerType !== 'mouse';
    press = {id: e.pointerId, x: p[0], y: p[1], touch: touch, timer: 0};
    try { $('bild').setPointerCapture(e.pointerId); } catch (err) { /* not capturable */ }
    call('press', p[0], p[1], touch ? 1 : 0);
    if (touch) {
      press.timer = setTimeout(function () {
        if (!press) return;
        var x = press.screenX, y = press.screenY;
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

  var swallowRelease = false;
  document.addEventListener('click', function (e) {
    if (swallowRelease && menu.contains(e.target)) { e.preventDefault(); e.stopPropagation(); }
    swallowRelease = false;
  }, true);
  ['pointerdown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () { swallowRelease = false; }, true);
  });

  function onPointerMove(e) {
    var p = drawingPoint(e);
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
      if (state && state.ziehen) call('hover', p[0], p[1]);
    }
  }

  function onPointerUp(e) {
    if (!press || press.id !== e.pointerId) return;
    clearTimeout(press.timer);
    press = null;
    call('release');
  }

  // ---- Menu ---------------------------------------------------------------------

  function menuItems() {
    var s = state;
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
  var languagesShown = false; // the menu lists the languages below their item

  // Where the keys go back to when the menu, a dialog, the help or the
  // error box closes: the element that had them before the first of these
  // opened, else the drawing (the keys then act on the picture, never on
  // the page's body, from which Tab would leave the page).
  var keysBefore = null;
  // An element that can hold the keys: not the page itself, nor an element
  // of a closed dialog or of something hidden (Firefox may leave the focus
  // on the document's root, or on the button of a dialog just closed).
  function holdsKeys(a) {
    return !!a && a !== document.body && a !== document.documentElement && document.contains(a) &&
           !a.closest('dialog:not([open]), [hidden]');
  }
  function overlayOpening() {
    if (!menu.hidden || anyDialogOpen()) return; // opened from another: keep the first one's
    var a = document.activeElement;
    keysBefore = holdsKeys(a) && !menu.contains(a) ? a : null;
  }
  function overlayClosed() {
    setTimeout(function () {
      if (!menu.hidden || anyDialogOpen()) return;
      if (holdsKeys(document.activeElement)) return; // the user chose where
      keysToDrawing(keysBefore);
      keysBefore = null;
    }, 0);
  }
  function keysToDrawing(before) {
    var to = holdsKeys(before) && !before.disabled && !before.hidden ? before : drawing;
    to.focus({preventScroll: true});
  }

  function openMenu(x, y) {
    overlayOpening();
    menu.textContent = '';
    menuItems().forEach(function (item) {
      if (!item) { menu.appendChild(document.createElement('hr')); return; }
      var b = document.createElement('button');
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
          var languages = menu.querySelectorAll('button.sprache');
          if (languages.length) languages[languages.length - 1].scrollIntoView({block: 'nearest'});
          var chosen = menu.querySelector('button.sprache[aria-checked=true]');
          if (chosen) chosen.focus({preventScroll: true});
        });
      } else {
        b.addEventListener('click', function () { closeMenu(); item.action(); });
      }
      menu.appendChild(b);
    });
    menu.hidden = false;
    var w = menu.offsetWidth, h = menu.offsetHeight;
    menu.style.left = Math.max(0, Math.min(x, window.innerWidth - w)) + 'px';
    menu.style.top = Math.max(0, Math.min(y, window.innerHeight - h)) + 'px';
    var first = menu.querySelector('button:not(:disabled)');
    if (first) first.focus({preventScroll: true});
  }
  function closeMenu() {
    languagesShown = false;
    if (!menu.hidden) { menu.hidden = true; menu.textContent = ''; overlayClosed(); }
  }
  // An open menu stays inside the viewport when the viewport changes.
  function keepMenuInside() {
    if (menu.hidden) return;
    var w = menu.offsetWidth, h = menu.offsetHeight;
    menu.style.left = Math.max(0, Math.min(parseFloat(menu.style.left) || 0, window.innerWidth - w)) + 'px';
    menu.style.top = Math.max(0, Math.min(parseFloat(menu.style.top) || 0, window.innerHeight - h)) + 'px';
  }

  menu.addEventListener('keydown', function (e) {
    var items = Array.prototype.slice.call(menu.querySelectorAll('button:not(:disabled)'));
    var i = items.indexOf(document.activeElement);
    if (e.key === 'ArrowDown') { items[(i + 1) % items.length].focus(); e.preventDefault(); }
    else if (e.key === 'ArrowUp') { items[(i - 1 + items.length) % items.length].focus(); e.preventDefault(); }
    else if (e.key === 'Escape') { closeMenu(); e.preventDefault(); }
    e.stopPropagation();
  });

  // ---- Pictures ------------------------------------------------------------------

  // The drawing as the screen shows it: pixels, layer and ball.
  function pictureCanvas() {
    var c = document.createElement('canvas');
    c.width = drawing.width; c.height = drawing.height;
    var g = c.getContext('2d');
    g.drawImage(drawing, 0, 0);
    layerPainter.paintOn(g);
    var r = size.ratio;
    g.setTransform(r, 0, 0, r, 0, 0);
    g.beginPath();
    g.ellipse(state.kugelX + 5, state.kugelY - state.header + 5, 4.5, 4.5, 0, 0, 2 * Math.PI);
    g.fillStyle = state.kugelColor; g.fill();
    g.strokeStyle = '#ff0000'; g.lineWidth = 1; g.stroke();
    return c;
  }
  function download(blob, name) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }
  function savePicture() { pictureCanvas().toBlob(function (b) { download(b, 'Pendelbild.png'); }, 'image/png'); }
  function saveSvg() { download(new Blob([text(_pb_svg)], {type: 'image/svg+xml'}), 'Pendelbild.svg'); }
  function copyPicture() {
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
  function pageAddress() { return location.href.split('#')[0]; }
  function currentLink() { return pageAddress() + '#' + text(_pb_link); }
  function copyLink() {
    var link = currentLink();
    history.replaceState(null, '', link);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function () { notice(tr('Link kopiert')); },
                                               function () { notice(tr('Link steht in der Adresszeile')); });
    } else {
      notice(tr('Link steht in der Adresszeile'));
    }
  }
  var noticeTimer = 0;
  function notice(message) {
    var n = $('hinweis');
    n.textContent = message; n.style.display = 'block';
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { n.style.display = 'none'; }, 2000);
  }

  // ---- Dialogs --------------------------------------------------------------------

  // The error box: the program's messages (one or several, each a line of
  // `messages`), each as its own paragraph with its full stop, as the
  // desktop's box writes them; a page's own sentence (`asItStands`) as it is.
  function showError(messages, asItStands) {
    var d = $('fehler'), box = $('fehler-text');
    box.textContent = '';
    (asItStands ? [messages] : messages.split('\n')).forEach(function (m) {
      var p = document.createElement('p');
      p.textContent = asItStands ? m : m + '.';
      box.appendChild(p);
    });
    if (!d.open) { overlayOpening(); d.showModal(); }
    d.querySelector('button').focus();
  }

  // The dialogs: the texts as they stand when "Übernehmen" is pressed (or
  // Enter typed in a field) are handed to the core, which reads them by its
  // rules; the page parses nothing.
  function wireDialog(d, fill, typed, apply) {
    var form = d.querySelector('form'), taken = null;
    form.addEventListener('submit', function () { taken = typed(); });
    d.addEventListener('close', function () {
      if (d.returnValue === 'ok' && taken) { var t = taken; setTimeout(function () { apply(t); }, 0); }
      taken = null;
    });
    d.querySelector('.abbrechen').addEventListener('click', function () { d.close('abbrechen'); });
    d.open_ = function () {
      overlayOpening();
      fill(); d.returnValue = ''; d.showModal();
      var first = form.querySelector('input');
      first.focus(); first.select(); // typing replaces the value
    };
  }

  // A spin field as the desktop's: typed characters other than digits,
  // "+", "-" and the decimal sign are refused (pasted text is kept); Up and
  // Down add and subtract 1 within the range; leaving it puts a whole
  // number outside the range at the nearer bound.
  function spinField(input, min, max) {
    input.setAttribute('role', 'spinbutton');
    input.setAttribute('aria-valuemin', min);
    input.setAttribute('aria-valuemax', max);
    var left = function () {
      var t = withTexts([input.value], function (v) { return UTF8ToString(_pb_spin_left(v, min, max)); });
      if (t !== input.value) input.value = t;
      input.setAttribute('aria-valuenow', t);
    };
    input.addEventListener('beforeinput', function (e) {
      if (e.inputType !== 'insertText' || !e.data) return;
      for (var c of e.data) {
        if (!_pb_spin_takes(c.codePointAt(0))) { e.preventDefault(); return; }
      }
    });
    input.addEventListener('keydown', function (e) {
      // A typed character (on keyboards that name it here; touch keyboards
      // leave it to the input above).
      if (e.key.length <= 2 && !e.ctrlKey && !e.metaKey && !e.altKey && e.key.codePointAt(0) > 31 &&
          !_pb_spin_takes(e.key.codePointAt(0))) { e.preventDefault(); return; }
      if (e.key !== 'ArrowUp' && e.key !== 'ArrowDown') return;
      e.preventDefault();
      var steps = e.key === 'ArrowUp' ? 1 : -1;
      input.value = String(withTexts([input.value], function (v) { return _pb_spin_stepped(v, min, max, steps); }));
      input.select();
      left();
    });
    input.addEventListener('blur', left); // not on 'change', which Enter fires before it applies
    return {set: function (v) { input.value = String(v); left(); }}; // shown within the range, as left
  }

  var settings = $('einstellungen');
  var winkelField = spinField($('winkel'), 1, 90);
  wireDialog(settings, function () {
    $('strich').value = String(state.strich);
    $('schritt').value = String(state.schritt);
    winkelField.set(state.winkel);
    settings.querySelector('input[name=frequenz][value="' + state.frequenzIndex + '"]').checked = true;
  }, function () {
    var f = settings.querySelector('input[name=frequenz]:checked');
    return {frequency: f ? Number(f.value) : 1,
            texts: [$('strich').value, $('schritt').value, $('winkel').value].join('\n')};
  }, function (t) { call('settings', t.frequency, 0, 0, t.texts); });

  var second = $('zweite');
  var dphiField = spinField($('dphi'), -180, 180);
  var ratios = $('verhaeltnis');
  wireDialog(second, function () {
    if (!ratios.options.length) // the ratios offered, from the core
      JSON.parse(text(_pb_frequency_ratios)).forEach(function (r) {
        var o = document.createElement('option');
        o.value = o.textContent = r;
        ratios.appendChild(o);
      });
    dphiField.set(state.dphi);
    $('amp').value = state.amp;
    ratios.value = state.verhaeltnis;
  }, function () {
    return [$('dphi').value, $('amp').value, ratios.value].join('\n');
  }, function (t) { call('second', 0, 0, 0, t); });
  function openSecondDialog() { if (!second.open) second.open_(); }

  var help = $('hilfe');
  function showHelp() {
    if (!help.dataset.filled) {
      var h = JSON.parse(text(_pb_help));
      $('hilfe-titel').textContent = h.title;
      $('hilfe-text').textContent = h.about;
      var rows = h.rows.concat([[trc('key', 'Tippen auf die obere Leiste'), tr('Phasenlage eintippen')],
                                [trc('key', 'lange auf das Bild drücken'), tr('Menü')]]);
      var table = $('hilfe-tasten');
      rows.forEach(function (r) {
        var tr = table.insertRow();
        tr.insertCell().textContent = r[0];
        tr.insertCell().textContent = r[1];
      });
      help.dataset.filled = '1';
    }
    overlayOpening();
    help.showModal();
  }

  function anyDialogOpen() {
    return settings.open || second.open || $('fehler').open || help.open;
  }

  // ---- Wiring ----------------------------------------------------------------------

  function wire() {
    var icon = document.querySelector('link[rel=icon]');
    if (icon) icon.href = pendelbildIcons.programm;
    document.querySelectorAll('img[data-icon]').forEach(function (img) {
      img.src = pendelbildIcons[img.dataset.icon];
    });
    var kopf = $('kopf');
    kopf.addEventListener('pointermove', function (e) {
      if (e.pointerType === 'mouse' && state && !state.phaseFieldEnabled) call('header');
    });
    // Touch has no hover: a tap on the header does what the mouse over it does.
    kopf.addEventListener('pointerdown', function (e) {
      if (e.pointerType !== 'mouse' && state && !state.phaseFieldEnabled) call('header');
    });
    field.addEventListener('focus', function () { if (!state.phaseFieldEnabled) call('header'); });
    // A header button pressed with the mouse leaves the keys where they
    // were (on the picture or in the field), as the desktop's tool buttons
    // do; by keyboard it keeps them.
    kopf.addEventListener('mousedown', function (e) {
      if (e.target.closest && e.target.closest('button')) e.preventDefault();
    });
    field.addEventListener('click', function () { call('field'); });
    [settings, second, $('fehler'), help].forEach(function (d) { d.addEventListener('close', overlayClosed); });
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
    $('bwerkzeug').addEventListener('click', function () { settings.open_(); });
    $('bzweite').addEventListener('click', function () { second.open_(); });
    var full = $('bvollbild');
    if (!document.fullscreenEnabled) full.hidden = true;
    full.addEventListener('click', function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(function () { full.hidden = true; });
    });
    document.addEventListener('fullscreenchange', function () {
      setPressed('bvollbild', !!document.fullscreenElement);
    });

    var area = $('bild');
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
    document.addEventListener('pointerdown', function (e) {
      if (!menu.hidden && !menu.contains(e.target)) closeMenu();
    });

    // The menu by keyboard: the context-menu key or Shift+F10 opens it at
    // the ball, with the focus on its first item (the phase field keeps
    // its own menu).
    var menuByKey = function (e) {
      return e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey && !e.ctrlKey && !e.altKey);
    };
    var openMenuAtBall = function () {
      var r = ball.getBoundingClientRect();
      openMenu(r.left + r.width / 2, r.top + r.height / 2);
    };
    document.addEventListener('contextmenu', function (e) {
      var t = e.target;
      if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA') || area.contains(t)) return;
      e.preventDefault(); // the keyboard's own: the menu is opened on its key
    });
    document.addEventListener('keydown', function (e) {
      if (anyDialogOpen() || !menu.hidden) return;
      var t = e.target;
      if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA')) return;
      if (menuByKey(e)) { e.preventDefault(); openMenuAtBall(); return; }
      var ctrl = e.ctrlKey || e.metaKey;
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
    var watchRatio = function () {
      matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
        .addEventListener('change', function () { relayoutSoon(); watchRatio(); }, {once: true});
    };
    watchRatio();
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden && state && state.timer1) wantFrame();
    });
  }

  function start() {
    // The link's settings, read first: an address far longer than any link
    // to a picture (a link's values are at most 1000 characters each) is
    // cut to the page's own before anything else, since the browser pays
    // for a long address in each worker the page starts (seconds for an
    // address of megabytes); it gets the picture's own link when set.
    var preset = location.hash.replace(/^#/, '');
    var addressCut = preset.length > LONGEST_LINK;
    if (addressCut) history.replaceState(null, '', pageAddress());
    wire();
    // The browser's language where the program has it, else German; the
    // page's texts in it before anything is measured or drawn.
    var preferred = (navigator.languages && navigator.languages.length ? navigator.languages
                                                                       : [navigator.language || '']).join(',');
    startLanguage = withTexts([preferred], function (p) { return UTF8ToString(_pb_choose_language(p)); });
    if (startLanguage !== 'de') {
      withTexts([startLanguage], function (l) { _pb_start_language(l); });
      translatePage();
      showing('lang', startLanguage);
    }
    size = measure();
    // The splash shrunk to the width of a phone held upright, centred there.
    var shrink = Math.min(1, (size.w - 16) / INFO_W);
    if (shrink < 1) { info.style.transformOrigin = '0 0'; info.style.transform = 'scale(' + shrink + ')'; }
    _pb_start(size.w, size.h, size.ratio, size.header, Math.round(INFO_W * shrink),
              Math.round(INFO_H * shrink), LABEL_PX);
    fitCanvases();
    putChanged(true);
    show();
    if (relayoutWanted) relayoutNow(); // the live values of a link take room from the drawing
    $('bild').hidden = false; // hidden in the document until now: nothing of it moves when shown
    window.pendelbild.firstPicture = performance.now();
    describe();
    setTimeout(function () { call('timer2'); }, 3000); // the splash goes after three seconds
    if (preset) {
      var messages = withTexts([preset], function (p) { return UTF8ToString(_pb_preset(p)); });
      if (addressCut) history.replaceState(null, '', currentLink());
      show();
      relayoutNow(); // a language of the link's
      if (messages) showError(messages);
    }
    if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator) {
      var link = document.createElement('link');
      link.rel = 'manifest'; link.href = 'manifest.webmanifest';
      document.head.appendChild(link);
      // A page already kept by an older version learns of a new one when the
      // new service worker has fetched every file and taken over: it offers
      // the reload that shows it (the picture in use is not swapped unasked).
      var keptBefore = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        if (keptBefore) $('neu').hidden = $('neuleiste').hidden = false;
        keptBefore = true;
      });
      navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(function () {
        window.pendelbild.serviceWorker = true;
      }, function () { /* the page works without it */ });
    }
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
      var s = JSON.parse(UTF8ToString(_pb_state(-1)));
      var ops = layerOps(s.layer), list = [];
      for (var i = 0; i < ops.length; i += 5) list.push(Array.prototype.slice.call(ops, i, i + 5));
      s.layer.ops = list; // the page's own layer is left as it is: a check sees what it shows
      return s;
    },
    selfcheck: function () { return text(_pb_selfcheck); },
    // The animation's rule for ticks: a new clock of the given period.
    TickClock: TickClock,
    // Device pixels where the shown drawing differs from the scene drawn afresh.
    // The drawing's pixels as shown, read through a canvas kept for reading.
    shownPixels: function () {
      var w = drawing.width, h = drawing.height;
      var c = document.createElement('canvas');
      c.width = w; c.height = h;
      var g = c.getContext('2d', {willReadFrequently: true});
      g.drawImage(drawing, 0, 0);
      return g.getImageData(0, 0, w, h).data;
    },
    shownDiffersFromFresh: function () {
      var shown = window.pendelbild.shownPixels(), n = 0;
      var ptr = _pb_fresh(), w = drawing.width, h = drawing.height;
      var fresh = new Uint8Array(HEAPU8.buffer, ptr, w * h * 4);
      for (var i = 0; i < shown.length; i += 4)
        if (shown[i] !== fresh[i] || shown[i + 1] !== fresh[i + 1] || shown[i + 2] !== fresh[i + 2]) n++;
      return n;
    },
    // A promise of the device pixels where the layer as painted picture
    // after picture (only where it changed) differs from the same layer
    // painted whole; the layer is left painted whole.
    layerDiffersFromWhole: function () {
      return layerPainter.read(true).then(function (r) {
        var shown = r.shown, whole = r.whole, w = drawing.width, n = 0;
        window.pendelbild.layerDiffers = [];
        if (!whole) return 0;
        // Compared as they show over the drawing (premultiplied by their
        // alpha), with a tolerance for smooth edges: the browser smooths a
        // path painted under a clip a little differently (up to about 12 of
        // 255 seen at an edge pixel), while a line left over differs by its
        // full colour.
        var off = function (i, k) {
          return k === 3 ? Math.abs(shown[i + 3] - whole[i + 3])
                         : Math.abs(shown[i + k] * shown[i + 3] - whole[i + k] * whole[i + 3]) / 255;
        };
        for (var i = 0; i < shown.length; i += 4)
          for (var k = 0; k < 4; ++k)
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
      return layerPainter.read(false).then(function (r) {
        return {width: drawing.width, height: drawing.height, data: r.shown, inWorker: layerPainter.inWorker};
      });
    },
    link: function () { return text(_pb_link); },
    svg: function () { return text(_pb_svg); }
  };

  if (typeof runtimeInitialized !== 'undefined' && runtimeInitialized) start();
  else Module.onRuntimeInitialized = start;
})();
