// The browser page in Debian's chromium, driven as a person would (mouse,
// finger, keys), read back from its canvas. Every test also fails on any
// console error or warning of the page.
//   node tests/web/pagetest.js PAGE SITE_DIR SCENE_HASHES [test names...]
// PAGE: the single-file pendelbild.html; SITE_DIR: the app folder;
// SCENE_HASHES: the native build's scene_hashes (the desktop core's picture).
'use strict';
const path = require('path');
const fs = require('fs');
const http = require('http');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');

const [pageFile, siteDir, sceneHashes, ...only] = process.argv.slice(2);
// chromium (through CDP), or firefox (Debian's firefox-esr, through WebDriver BiDi).
const engine = process.env.PENDELBILD_BROWSER || 'chromium';
const pageUrl = 'file://' + path.resolve(pageFile);
const HEADER = 48;

// ---- Helpers -------------------------------------------------------------------

let browser;
// The page as a browser set to German shows it (the page follows the
// browser's languages); languages: another list, as a browser elsewhere.
async function open(hash = '', viewport = {width: 1366, height: 768}, url = pageUrl, beforeLoad = null,
                    languages = ['de-DE', 'de'], readyWithin = 15000) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, 'languages', {get: () => list});
    Object.defineProperty(navigator, 'language', {get: () => list[0]});
  }, languages);
  if (beforeLoad) await beforeLoad(page);
  page.messages = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning')
      page.messages.push(m.type() + ': ' + m.text());
  });
  page.on('pageerror', (e) => page.messages.push('pageerror: ' + (e.stack || e.message)));
  await page.setViewport(viewport);
  await page.goto(url + hash);
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready, {timeout: readyWithin});
  return page;
}
async function done(page) {
  const messages = page.messages;
  await page.close();
  if (messages.length) throw new Error('console: ' + messages.join(' | '));
}
function check(ok, what) {
  if (!ok) throw new Error(what);
}
function equal(got, want, what) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    throw new Error(`${what}: got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
}
const state = (page) => page.evaluate(() => pendelbild.state());
const frame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
// Keeps the drawing's pixels under a name; counts the pixels changed since.
const snap = (page, name) => page.evaluate((n) => {
  (window.snaps = window.snaps || {})[n] = pendelbild.shownPixels();
}, name);
const changedSince = (page, name) => page.evaluate((n) => {
  const now = pendelbild.shownPixels(), then = window.snaps[n];
  let k = 0;
  for (let i = 0; i < now.length; i += 4)
    if (now[i] !== then[i] || now[i + 1] !== then[i + 1] || now[i + 2] !== then[i + 2]) k++;
  return k;
}, name);
// FNV-1a over the drawing's pixels as the native scene hash takes them.
const shownHash = (page) => page.evaluate(() => {
  const d = pendelbild.shownPixels();
  let h = 1469598103934665603n; // the start value of the native scene hashes
  const prime = 0x100000001b3n, mask = (1n << 64n) - 1n;
  for (let i = 0; i < d.length; i += 4)
    for (const byte of [d[i + 2], d[i + 1], d[i]]) h = ((h ^ BigInt(byte)) * prime) & mask;
  return h.toString(16).padStart(16, '0');
});
// Pixels of the layer near a colour (the layer is painted smooth).
const layerPixels = (page, rgb) => page.evaluate(async (want) => {
  const d = (await pendelbild.layerPixels()).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4)
    if (d[i + 3] > 200 && Math.abs(d[i] - want[0]) + Math.abs(d[i + 1] - want[1]) + Math.abs(d[i + 2] - want[2]) < 40) n++;
  return n;
}, rgb);
// The shown layer against the core's own layer (its operations and texts):
// every visible layer pixel lies on an operation or in a text's box (lines
// widened by 1.5 px each side for smoothing, a text's box by its white halo);
// at least 90 % of the lines' points and segment middles not under a panel
// or a text show their pen's colour within one pixel (within 90 in the sum of
// channels); and
// a text's glyphs, as the browser draws that text in the core's box (its
// anchor row's share of a line 1.15 text heights high), show at least 90 %
// of their full pixels in the text's colour within one pixel. Returns what failed, or ''.
const layerFollowsCore = (page) => page.evaluate(async () => {
  const L = pendelbild.state().layer, src = document.getElementById('ebene');
  const {width: w, height: h, data: shown} = await pendelbild.layerPixels();
  const r = devicePixelRatio;
  if (!w || !h) return '';
  const canvas = () => {
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    return [c, c.getContext('2d', {willReadFrequently: true})];
  };
  if ((L.ops.length || L.texts.length) && getComputedStyle(src).visibility === 'hidden')
    return 'the layer is hidden';
  const rgb = (v) => [(v >> 16) & 255, (v >> 8) & 255, v & 255];
  const near = (i, c) => shown[i + 3] > 160 &&
    Math.abs(shown[i] - c[0]) + Math.abs(shown[i + 1] - c[1]) + Math.abs(shown[i + 2] - c[2]) < 90;
  const at = (x, y) => 4 * (Math.min(h - 1, Math.max(0, Math.floor((y + 0.5) * r))) * w +
                            Math.min(w - 1, Math.max(0, Math.floor((x + 0.5) * r))));
  // Where the layer may paint, and where something lies over the lines.
  const [, mask] = canvas(), [, over] = canvas();
  for (const g of [mask, over]) { g.scale(r, r); g.translate(0.5, 0.5); g.lineCap = 'round'; }
  let pen = [0, 0, 0], width = 1, solid = true, x0 = 0, y0 = 0;
  const points = [];
  for (const [kind, a, b, c, d] of L.ops) {
    if (kind === 0) pen = rgb(a);
    else if (kind === 1) width = Math.max(1, a);
    else if (kind === 4) solid = a === 0;
    else if (kind === 5) { x0 = a; y0 = b; }
    else if (kind === 6) {
      mask.lineWidth = width + 3;
      mask.beginPath(); mask.moveTo(x0, y0); mask.lineTo(a, b); mask.stroke();
      points.push([x0, y0, pen], [(x0 + a) / 2, (y0 + b) / 2, pen], [a, b, pen]);
      x0 = a; y0 = b;
    } else if (kind >= 7) {
      const g = kind === 9 ? over : mask;
      for (const m of kind === 9 ? [mask, over] : [mask]) {
        m.lineWidth = (kind === 9 ? 1 : width) + 3;
        m.beginPath();
        if (kind === 7) m.ellipse((a + c - 1) / 2, (b + d - 1) / 2, (c - 1 - a) / 2, (d - 1 - b) / 2, 0, 0, 7);
        else m.rect(a, b, c - 1 - a, d - 1 - b);
        if (solid || kind === 9) m.fill();
        m.stroke();
      }
    }
  }
  const halo = Math.max(2, L.textPx / 6) + 2;
  for (const t of L.texts) for (const m of [mask, over]) {
    const [x, y, bw, bh] = t[5];
    m.fillRect(x - halo, y - halo, bw + 2 * halo, bh + 2 * halo);
  }
  const allowed = mask.getImageData(0, 0, w, h).data, covered = over.getImageData(0, 0, w, h).data;
  let stray = 0, first = null;
  for (let i = 0; i < shown.length; i += 4)
    if (shown[i + 3] > 96 && allowed[i + 3] === 0 && stray++ === 0) first = [(i / 4) % w, Math.floor(i / 4 / w)];
  if (stray) return `${stray} layer pixels away from the core's layer, the first at ${first}`;
  // A point shows its pen when a pixel within one of it does (a point
  // between pixels is shared by them, smoothed).
  const shows = (x, y, c) => [-1, 0, 1].some((dy) => [-1, 0, 1].some((dx) => near(at(x + dx / r, y + dy / r), c)));
  const inside = (x, y) => x >= 0 && y >= 0 && (x + 1) * r <= w && (y + 1) * r <= h;
  const open = points.filter(([x, y]) => inside(x, y) && covered[at(x, y) + 3] === 0);
  const wrong = open.filter(([x, y, c]) => !shows(x, y, c)).length;
  if (wrong > 0.1 * open.length) return `${wrong} of ${open.length} line points not in their pen's colour`;
  // The texts: their glyphs as the browser draws them where the core puts
  // them, each full pixel shown within one pixel (a canvas in the GPU's
  // memory smooths a glyph's thin stroke differently).
  const within1 = (i, c) => [-4 * w, 0, 4 * w].some((dy) => [-4, 0, 4].some((dx) =>
    i + dy + dx >= 0 && i + dy + dx < shown.length && near(i + dy + dx, c)));
  const [, glyphs] = canvas();
  glyphs.scale(r, r);
  glyphs.font = L.textPx + 'px Arial, "Liberation Sans", Helvetica, "DejaVu Sans", "Noto Sans", ' +
    '"Noto Sans Arabic", Tahoma, sans-serif';
  glyphs.textBaseline = 'middle';
  const line = L.textPx * 1.15;
  for (const [k, [x, y, text, colour, anchor]] of L.texts.entries()) {
    glyphs.clearRect(0, 0, w, h);
    glyphs.textAlign = ['left', 'center', 'right'][anchor % 3];
    glyphs.direction = L.texts[k][6] ? 'rtl' : 'ltr';
    glyphs.fillText(text, x, y + (1 - Math.floor(anchor / 3)) * line / 2);
    glyphs.save(); // a text painted later, with its halo, may lie over this one
    glyphs.globalCompositeOperation = 'destination-out';
    for (const later of L.texts.slice(k + 1)) {
      const [lx, ly, lw, lh] = later[5];
      glyphs.fillRect(lx - halo, ly - halo, lw + 2 * halo, lh + 2 * halo);
    }
    glyphs.restore();
    const ink = glyphs.getImageData(0, 0, w, h).data, c = rgb(parseInt(colour.slice(1), 16));
    let full = 0, right = 0;
    for (let i = 0; i < ink.length; i += 4)
      if (ink[i + 3] > 250) { full++; if (within1(i, c)) right++; }
    if (right < 0.9 * full) return `the text "${text}": ${right} of ${full} glyph pixels shown`;
  }
  return '';
});
async function exact(page, what) {
  // The layer as shown first (the check below leaves it painted whole).
  const follows = await layerFollowsCore(page);
  check(follows === '', `${what}: the shown layer is not the core's: ${follows}`);
  const [why, differ, layer] = await page.evaluate(() => Promise.all([pendelbild.selfcheck(),
    pendelbild.shownDiffersFromFresh(), pendelbild.layerDiffersFromWhole()]));
  check(why === '' && differ === 0, `${what}: drawing not exact (${why}; ${differ} pixels shown differ)`);
  // The layer is repainted only where it changed: it must equal the layer painted whole.
  if (layer) console.log('  first differing layer pixels (x, y, shown, whole):',
                         JSON.stringify(await page.evaluate(() => pendelbild.layerDiffers)));
  equal(layer, 0, `${what}: layer pixels left over from the pictures before`);
}
// The drawing as the screen shows it (a screenshot, with the splash, the
// ball, the layer and the live values hidden) equals the core's pixels: the
// canvas sits where it belongs, its pixels neither scaled nor shifted.
// The screen can lag a frame or two behind a new viewport on a busy
// machine (the browser's screenshot then holds the picture before): the
// screen is compared again after a frame, a few times, before it counts as
// wrong. A screen that never shows the drawing still fails.
async function screenShowsDrawing(page, what) {
  let differ;
  for (let attempt = 0; attempt < 5 && differ !== 0; ++attempt)
    differ = await screenDiffersFromDrawing(page);
  equal(differ, 0, `${what}: screen pixels differing from the drawing`);
}
async function screenDiffersFromDrawing(page) {
  const over = ['info', 'kugel', 'ebene', 'messwerte'];
  const kept = await page.evaluate((over) => over.map((id) => {
    const e = document.getElementById(id), v = e.style.visibility;
    e.style.visibility = 'hidden';
    return v;
  }), over);
  const restore = () => page.evaluate((over, kept) => over.forEach((id, i) => {
    document.getElementById(id).style.visibility = kept[i];
  }), over, kept);
  await frame(page);
  const box = await page.$eval('#zeichnung', (d) => {
    const r = d.getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  const shot = await page.screenshot({encoding: 'base64', clip: box});
  await restore();
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d', {willReadFrequently: true});
    g.drawImage(img, 0, 0);
    const s = g.getImageData(0, 0, c.width, c.height).data, d = pendelbild.shownPixels();
    if (s.length !== d.length) return `the screen shows ${c.width} x ${c.height} device pixels`;
    let n = 0;
    for (let i = 0; i < s.length; i += 4) if (s[i] !== d[i] || s[i + 1] !== d[i + 1] || s[i + 2] !== d[i + 2]) n++;
    return n;
  }, shot);
}
// The ball's centre and the circle's geometry in page coordinates.
async function geometry(page) {
  const s = await state(page);
  return {ball: {x: s.kugelX + 5, y: s.kugelY + 5}, radius: s.radius, mitteX: s.mitteX,
          mitteY: s.mitteY + s.header, header: s.header};
}
// Clicks into a field and selects its text, as a person would (Ctrl+A).
async function selectField(page, selector) {
  await page.click(selector);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
}
async function typePhase(page, text) {
  await page.mouse.move(300, 20); // over the header: the field takes typing
  await selectField(page, '#ephase');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}
// The error box's text, its paragraphs (one a message) each on a line.
async function errorText(page) {
  return page.evaluate(() => document.getElementById('fehler').open ?
    [...document.getElementById('fehler-text').children].map((p) => p.textContent).join('\n') : null);
}
async function closeError(page) {
  await page.keyboard.press('Enter');
  await frame(page);
  check(await errorText(page) === null, 'error box closes');
}
async function menuItem(page, x, y, label) {
  await page.mouse.click(x, y, {button: 'right'});
  const items = await page.$$('#menu button');
  for (const item of items)
    if ((await item.evaluate((b) => b.textContent)) === label) return item.click();
  throw new Error('no menu item ' + label);
}

// ---- Tests ---------------------------------------------------------------------

const tests = {};

tests['start picture equals the desktop core picture'] = async () => {
  for (const [w, h] of [[1366, 768], [1024, 700]]) {
    const page = await open('', {width: w, height: h});
    await exact(page, `start ${w}x${h}`);
    const native = execFileSync(sceneHashes, [String(w), String(h - HEADER)]).toString().trim();
    const size = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio,
      document.getElementById('zeichnung').width, document.getElementById('zeichnung').height]);
    equal(await shownHash(page), native, `start picture ${w}x${h} (${size}) against the native core`);
    await screenShowsDrawing(page, `start ${w}x${h}`);
    const s = await state(page);
    check(s.kugelShown && s.infoShown && !s.v && s.linie && s.phase === 0, 'start state');
    await done(page);
  }
};

tests['round trips change no pixel (mouse)'] = async () => {
  const page = await open();
  await snap(page, 'start');
  for (const [id, what] of [['#bv', 'v'], ['#ba', 'a']]) {
    await page.click(id);
    check((await changedSince(page, 'start')) > 1000, what + ' draws its curve');
    check((await page.$eval(id, (b) => b.getAttribute('aria-pressed'))) === 'true', what + ' shows pressed');
    await page.click(id);
    equal(await changedSince(page, 'start'), 0, what + ' on and off');
  }
  await page.click('#blinieaus');
  check((await changedSince(page, 'start')) > 0, 'line from the pointer');
  await page.click('#blinie');
  equal(await changedSince(page, 'start'), 0, 'line mode twice');

  await typePhase(page, '123');
  equal((await state(page)).phase, 123, 'typed phase');
  await typePhase(page, '0');
  equal(await changedSince(page, 'start'), 0, 'typed phase and back');

  // Press on the ball, drag to 60 degrees, release; again to the right end.
  let g = await geometry(page);
  await page.mouse.move(g.ball.x, g.ball.y);
  await page.mouse.down();
  await page.mouse.move(g.mitteX + g.radius / 2, g.mitteY - 10, {steps: 5});
  await page.mouse.up();
  let s = await state(page);
  check(s.phase === 60 && !s.ziehen, `dragged to 60 (${s.phase}), drag mode ended`);
  g = await geometry(page);
  await page.mouse.move(g.ball.x, g.ball.y);
  await page.mouse.down();
  await page.mouse.move(2 * g.radius + 22, g.mitteY, {steps: 5});
  await page.mouse.up();
  s = await state(page);
  check(s.phase === 0 && !s.ziehen, 'dragged back, snapped to 0');
  equal(await changedSince(page, 'start'), 0, 'drag away and back');

  // One turn of the animation, stopped where it started.
  await page.evaluate(() => new Promise((resolve) => {
    let turned = false;
    pendelbild.onTick = (st) => {
      if (st.phase % 360 !== 0) turned = true;
      else if (turned) { pendelbild.onTick = null; document.getElementById('banimation').click(); resolve(); }
    };
    document.getElementById('banimation').click();
  }));
  s = await state(page);
  check(!s.timer1 && s.phase === 0, `animation stopped after a turn (${s.phase})`);
  equal(await changedSince(page, 'start'), 0, 'animation turn');

  // Settings applied (Enter) and applied back ("Übernehmen").
  await page.click('#bwerkzeug');
  await selectField(page, '#strich');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await frame(page);
  equal((await state(page)).strich, 3, 'pen width applied');
  await page.click('#bv');
  check((await changedSince(page, 'start')) > 0, 'wide curve');
  await page.click('#bv');
  await page.click('#bwerkzeug');
  await selectField(page, '#strich');
  await page.keyboard.type('1');
  await page.click('#einstellungen .knoepfe button[value=ok]');
  await frame(page);
  equal(await changedSince(page, 'start'), 0, 'settings applied and reapplied');

  // Second oscillation on (its dialog opens; Esc): the drawing laid out with
  // room for the sum, exact; off again: the drawing as at start.
  await menuItem(page, 900, 150, 'Zweite Schwingung');
  await frame(page);
  check(await page.evaluate(() => document.getElementById('zweite').open), 'its dialog opens');
  await page.keyboard.press('Escape');
  s = await state(page);
  check(s.zweite && s.layer.ops.length > 0, 'second oscillation in the layer');
  check((await layerPixels(page, [0, 128, 0])) > 500 && (await layerPixels(page, [128, 0, 128])) > 500,
        'green and violet painted over the drawing');
  await exact(page, 'second oscillation on');
  await menuItem(page, 900, 150, 'Zweite Schwingung');
  s = await state(page);
  check(!s.zweite && s.layer.ops.length === 0, 'second oscillation off');
  equal(await layerPixels(page, [0, 128, 0]), 0, 'nothing green left over the drawing');
  equal(await changedSince(page, 'start'), 0, 'second oscillation on and off');
  await exact(page, 'after the round trips');
  await done(page);
};

tests['touch: drag snaps at both ends, long press opens the menu'] = async () => {
  const page = await open('', {width: 1024, height: 700, hasTouch: true, isMobile: true});
  await snap(page, 'start');
  let g = await geometry(page);
  await page.touchscreen.touchStart(g.ball.x + 6, g.ball.y + 6); // 8 px off: a finger's aim
  await page.touchscreen.touchMove(g.mitteX, g.mitteY - 30);
  await page.touchscreen.touchMove(18, g.mitteY + 2);
  await page.touchscreen.touchEnd();
  let s = await state(page);
  check(s.phase === 180 && !s.ziehen, `finger dragged to the left end: 180 (${s.phase})`);
  check((await changedSince(page, 'start')) > 0, 'picture follows the finger');
  g = await geometry(page);
  await page.touchscreen.touchStart(g.ball.x, g.ball.y);
  await page.touchscreen.touchMove(g.mitteX + 10, g.mitteY + 20);
  await page.touchscreen.touchMove(2 * g.radius + 22, g.mitteY - 3);
  await page.touchscreen.touchEnd();
  s = await state(page);
  check(s.phase === 0 && !s.ziehen, `finger dragged to the right end: 0 (${s.phase})`);
  equal(await changedSince(page, 'start'), 0, 'touch drag away and back');
  const still = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
  equal(still, [0, 0, 1], 'the page neither scrolls nor zooms');

  await page.touchscreen.touchStart(800, 150);
  await new Promise((r) => setTimeout(r, 900));
  await page.touchscreen.touchEnd();
  check(await page.evaluate(() => !document.getElementById('menu').hidden), 'long press opens the menu');
  const labels = await page.$$eval('#menu button', (bs) => bs.map((b) => b.textContent));
  equal(labels.slice(0, 10), ['Animation ein', 'Neustart', 'Linie durchgehend', 'Linie ab Zeiger',
    'Geschwindigkeit', 'Beschleunigung', 'Messwerte', 'Bild kopieren', 'Bild speichern …',
    'Zweite Schwingung'], 'menu items');
  equal(labels.slice(10), ['Beschriftung', 'Bild als SVG speichern …', 'Link zu diesem Bild', 'Hilfe',
                           'Sprache / Language'], 'additions');
  // A tap on the header makes the phase field editable (touch has no hover).
  check(await page.$eval('#ephase', (f) => f.readOnly), 'field not editable before');
  await page.keyboard.press('Escape');
  await page.touchscreen.tap(700, 20);
  check(!(await page.$eval('#ephase', (f) => f.readOnly)), 'a tap on the header makes it editable');
  const area = await page.evaluate(() => {
    const b = document.getElementById('bv').getBoundingClientRect();
    return [b.width, b.height];
  });
  check(area[0] >= 44 && area[1] >= 44, 'buttons are finger-sized: ' + area);
  await exact(page, 'after touch');
  await done(page);
};

tests['a new viewport lays the drawing out anew and keeps the state'] = async () => {
  const page = await open('#phase=30&v=1&linie=abzeiger&zweite=1&dphi=90&beschriftung=1&strich=2',
                          {width: 1280, height: 800, deviceScaleFactor: 1});
  for (const viewport of [{width: 800, height: 1200, deviceScaleFactor: 2},
                          {width: 1200, height: 800, deviceScaleFactor: 1.5},
                          // the same size on a sharper screen: the layer itself is unchanged
                          {width: 1200, height: 800, deviceScaleFactor: 2}]) {
    await page.setViewport(viewport);
    // The emulated screen of another sharpness sends no event (a real one
    // sends "resize" or the resolution's media change): the page is told.
    await page.evaluate(() => dispatchEvent(new Event('resize')));
    await frame(page);
    await frame(page);
    const s = await state(page);
    equal([s.phase, s.v, s.linieab, s.zweite, s.dphi, s.beschriftung, s.strich],
          [30, true, true, true, 90, true, 2], 'state kept at ' + viewport.width);
    const size = await page.$eval('#zeichnung', (c) => [c.width, c.height]);
    equal(size, [Math.round(viewport.width * viewport.deviceScaleFactor),
                 Math.round((viewport.height - HEADER) * viewport.deviceScaleFactor)], 'device pixels');
    await screenShowsDrawing(page, 'viewport ' + JSON.stringify(viewport));
    const g = await geometry(page);
    equal(s.kugelX + 5, g.mitteX + Math.round(g.radius * Math.cos(Math.PI / 6)), 'ball on the new circle');
    await exact(page, 'after the viewport changed to ' + viewport.width);
  }
  await done(page);
};

tests['phones upright and turned: the whole figure, every control at a finger\'s size, all inside'] = async () => {
  for (const [width, height] of [[360, 640], [390, 844], [740, 360]]) {
    const where = `${width} x ${height}`;
    const page = await open('', {width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
    const inside = (b, what, box = {x: 0, y: 0, width, height}) => check(
      b.x >= box.x - 0.5 && b.y >= box.y - 0.5 && b.x + b.width <= box.x + box.width + 0.5 &&
      b.y + b.height <= box.y + box.height + 0.5, `${where}: ${what} ${JSON.stringify(b)} inside ${JSON.stringify(box)}`);
    const box = (sel) => page.$eval(sel, (e) => e.getBoundingClientRect().toJSON());
    inside(await box('#info'), 'the splash');
    // Every control of the header within the screen, none under 44 px.
    const controls = await page.$$eval('#kopf button, #ephase', (els) =>
      els.filter((e) => !e.hidden).map((e) => [e.id, e.getBoundingClientRect().toJSON()]));
    for (const [id, b] of controls) {
      inside(b, id);
      check(b.width >= 44 && b.height >= 44, `${where}: ${id} is ${b.width} x ${b.height}`);
    }
    // The circle, the ball at every quarter and one period of the line diagram.
    for (const phase of [0, 90, 180, 270]) {
      await page.evaluate((p) => pendelbild.act('redraw', 0, 0, 0, String(p)), phase);
      const g = await geometry(page);
      inside({x: g.mitteX - g.radius, y: g.mitteY - g.radius, width: 2 * g.radius, height: 2 * g.radius},
             'the circle', {x: 0, y: g.header, width, height: height - g.header});
      inside({x: g.ball.x - 5, y: g.ball.y - 5, width: 10, height: 10}, `the ball at ${phase}°`,
             {x: 0, y: g.header, width, height: height - g.header});
      check(g.mitteX + 3 * g.radius <= width, `${where}: one period from the ball at 0° inside`);
    }
    await exact(page, where);
    // The dialogs, the error box, the help and the menu inside, their buttons whole.
    for (const [open, dialog] of [['#bwerkzeug', '#einstellungen'], ['#bzweite', '#zweite']]) {
      await page.click(open);
      inside(await box(dialog), dialog);
      for (const [b, text, fits] of await page.$$eval(dialog + ' button', (bs) => bs.map((x) =>
        [x.getBoundingClientRect().toJSON(), x.textContent, x.scrollWidth <= x.clientWidth]))) {
        inside(b, dialog + ' button', await box(dialog));
        check(fits, `${where}: "${text}" fits its button`);
      }
      await page.keyboard.press('Escape');
    }
    await page.evaluate(() => pendelbild.act('redraw', 0, 0, 0, 'abc'));
    inside(await box('#fehler'), 'the error box');
    await closeError(page);
    await page.touchscreen.touchStart(width - 20, height - 20); // a long press opens the menu
    await new Promise((r) => setTimeout(r, 900));
    await page.touchscreen.touchEnd();
    // (the menu then lies under the finger: lifting it chooses nothing)
    check(await page.evaluate(() => !document.getElementById('menu').hidden), `${where}: a long press opens the menu`);
    inside(await box('#menu'), 'the menu');
    const items = await page.$$eval('#menu button', (bs) => bs.map((b) => b.getBoundingClientRect().height));
    check(items.every((h) => h >= 44), `${where}: menu items ${items}`);
    const help = (await page.$$('#menu button')).slice(-2)[0]; // "Hilfe", before the languages
    equal(await help.evaluate((b) => b.textContent), 'Hilfe', `${where}: the help's item`);
    await help.evaluate((b) => b.scrollIntoView());
    await help.click();
    check(await page.$eval('#hilfe', (d) => d.open), `${where}: the help is open`);
    inside(await box('#hilfe'), 'the help');
    const cells = await page.$$eval('#hilfe td', (tds) => tds.map((t) => [t.scrollWidth, t.clientWidth]));
    check(cells.every(([sw, cw]) => sw <= cw + 1), `${where}: a help cell cut`);
    // The help scrolls up and down, never sideways.
    const [sw, cw] = await page.$eval('#hilfe .inhalt', (e) => [e.scrollWidth, e.clientWidth]);
    check(sw <= cw + 1, `${where}: the help is ${sw} px wide in ${cw}`);
    await page.keyboard.press('Escape');
    await done(page);
  }
};

tests['refused input shows the German message and leaves the picture'] = async () => {
  const page = await open();
  await snap(page, 'start');
  await typePhase(page, 'abc');
  equal(await errorText(page), "'abc' ist kein gültiger Integerwert.", 'typed abc');
  await closeError(page);
  equal(await changedSince(page, 'start'), 0, 'picture after abc');
  await page.click('#bwerkzeug');
  await selectField(page, '#schritt');
  await page.keyboard.type('0');
  await page.keyboard.press('Enter');
  await frame(page);
  equal(await errorText(page),
        "'0' ist als Schrittweite nicht möglich: erlaubt sind ganze Zahlen von 1 bis 100.", 'step 0');
  await closeError(page);
  equal((await state(page)).schritt, 10, 'step width unchanged');
  equal(await changedSince(page, 'start'), 0, 'picture after step 0');
  await exact(page, 'after refusals');
  await done(page);
};

// The language menu: "Sprache / Language" lists the languages below it.
async function chooseLanguage(page, name) {
  await menuItem(page, 900, 400, 'Sprache / Language');
  const items = await page.$$('#menu button.sprache');
  for (const item of items)
    if ((await item.evaluate((b) => b.textContent)) === name) return item.click();
  throw new Error('no language ' + name);
}

// Arabic: the page mirrors (the header runs from the right), the drawing
// does not: its pixels are German's, and the layer differs from German's
// only in the texts' boxes and the legend's panel. A refused phase gets the
// Arabic message, and the description is Arabic.
tests['in Arabic: the page right to left, the drawing as in German'] = async () => {
  const page = await open('#phase=125&v=1&a=1&zweite=1&dphi=60&amp=0,7&verhaeltnis=5:4&beschriftung=1',
                          {width: 1024, height: 768});
  await splashGone(page);
  // German's drawing and layer kept in the page, then Arabic as the menu sets it.
  await page.evaluate(async () => {
    window.german = {drawing: pendelbild.shownPixels().slice(), layer: (await pendelbild.layerPixels()).data,
                     layout: pendelbild.state().layer};
    pendelbild.act('language', 0, 0, 0, 'ar');
  });
  await frame(page); await frame(page);
  const s = await state(page);
  equal([s.lang, s.rtl, await page.evaluate(() => document.documentElement.dir)], ['ar', true, 'rtl'],
        'language and direction');
  // Not one byte of the drawing; the layer only in the texts' boxes (with
  // their halo) and the panels, German's and Arabic's.
  equal(await page.evaluate(async () => {
    const de = window.german, ar = {drawing: pendelbild.shownPixels(), layer: (await pendelbild.layerPixels()).data,
                                    layout: pendelbild.state().layer};
    let drawing = 0;
    for (let i = 0; i < de.drawing.length; ++i) if (de.drawing[i] !== ar.drawing[i]) drawing++;
    const w = document.getElementById('zeichnung').width, h = de.layer.length / 4 / w, may = new Uint8Array(w * h);
    const mark = (x0, y0, x1, y1) => {
      for (let y = Math.max(0, Math.floor(y0)); y < Math.min(h, Math.ceil(y1)); ++y)
        for (let x = Math.max(0, Math.floor(x0)); x < Math.min(w, Math.ceil(x1)); ++x) may[y * w + x] = 1;
    };
    for (const L of [de.layout, ar.layout]) {
      const halo = Math.max(2, L.textPx / 6) + 4;
      for (const t of L.texts) mark(t[5][0] - halo, t[5][1] - halo, t[5][0] + t[5][2] + halo, t[5][1] + t[5][3] + halo);
      for (const [kind, a, b, c, d] of L.ops) if (kind === 9) mark(a - 2, b - 2, c + 2, d + 2);
    }
    let layer = 0;
    for (let p = 0; p < w * h; ++p)
      if (!may[p] && [0, 1, 2, 3].some((k) => Math.abs(de.layer[4 * p + k] - ar.layer[4 * p + k]) > 2)) layer++;
    return {drawing, layer, arabicTexts: ar.layout.texts.filter((t) => t[6]).length};
  }), {drawing: 0, layer: 0, arabicTexts: 5}, 'pixels unlike German\'s, and the legend\'s Arabic lines');
  // The header from the right: the label, the field, the buttons, in that order leftwards.
  const xs = await page.$$eval('#kopf > *', (cs) => cs.filter((c) => !c.hidden && c.offsetParent !== null &&
    c.id !== 'messwerte').map((c) => [c.id, c.getBoundingClientRect().left, c.getBoundingClientRect().right]));
  check(xs[0][0] === 'lphase' && xs[0][2] > 1024 - 8, `the phase label at the right: ${JSON.stringify(xs[0])}`);
  for (let i = 1; i < xs.length; ++i)
    check(xs[i][2] <= xs[i - 1][1] + 1, `${xs[i][0]} left of ${xs[i - 1][0]}`);
  await typePhase(page, '90');
  const description = await page.$eval('#beschreibung', (d) => d.textContent);
  check(description.includes('الطور 90 درجة'), 'the description in Arabic: ' + description);
  await typePhase(page, 'abc');
  equal(await errorText(page), "'abc' ليس عددًا صحيحًا.", 'typed abc');
  check(await page.$eval('#fehler', (d) => getComputedStyle(d).direction === 'rtl'), 'the error box right to left');
  await closeError(page);
  await page.click('#bwerkzeug');
  const [label, field] = await page.$$eval('#einstellungen .zeile:first-of-type > *',
    (cs) => cs.map((c) => c.getBoundingClientRect().left));
  check(label > field, 'a dialog\'s label right of its field');
  await page.keyboard.press('Escape');
  await done(page);
};

// No text of any catalogue is drawn with the missing glyph's box: each of
// their characters, drawn in the page's font, looks unlike a character no
// font has.
tests['every language\'s letters have glyphs'] = async () => {
  const dir = path.join(__dirname, '..', '..', 'po'), letters = new Set();
  for (const f of fs.readdirSync(dir).filter((f) => f.endsWith('.po')))
    for (const m of fs.readFileSync(path.join(dir, f), 'utf8').matchAll(/^msgstr "(.*)"$/gm))
      for (const c of m[1].replace(/\\n/g, ' ')) if (!/\s/.test(c)) letters.add(c);
  const page = await open();
  const missing = await page.evaluate((letters) => {
    const c = document.createElement('canvas');
    c.width = c.height = 48;
    const g = c.getContext('2d', {willReadFrequently: true});
    g.font = '24px ' + getComputedStyle(document.body).fontFamily;
    const look = (ch) => {
      g.clearRect(0, 0, 48, 48);
      g.fillText(ch, 8, 32);
      return g.getImageData(0, 0, 48, 48).data.join(',');
    };
    const none = look('\u{10FFFD}'); // a private character no system font has
    return letters.filter((ch) => look(ch) === none);
  }, [...letters]);
  equal(missing, [], 'letters drawn as the missing glyph');
  check(letters.size > 200, `letters of every catalogue: ${letters.size}`);
  await done(page);
};

tests['in English: the browser\'s language, texts, messages, numbers; the switch keeps the picture'] = async () => {
  const page = await open('#v=1&phase=40', {width: 1366, height: 768}, pageUrl, null, ['en-GB', 'en']);
  const texts = () => page.evaluate(() => [document.documentElement.lang,
    document.getElementById('lphase').textContent, document.getElementById('bv').getAttribute('aria-label'),
    document.getElementById('bvollbild').title, document.querySelector('#einstellungen h2').textContent]);
  equal(await texts(), ['en', 'Phase angle in degrees:', 'Velocity on/off', 'Full screen', 'Settings'], 'English texts');
  await snap(page, 'start');
  // 730 px hold the German header in one row, the English one in two: the
  // first picture is laid out under the English header, not drawn again.
  for (const [languages, header] of [[['de'], 48], [['en'], 96]]) {
    const narrow = await open('', {width: 730, height: 700}, pageUrl, null, languages);
    equal(await narrow.evaluate(() => [pendelbild.resizes, pendelbild.state().header]), [0, header],
          `${languages} at 730 px: drawings laid out again at start, header`);
    await exact(narrow, `${languages} at 730 px`);
    await done(narrow);
  }
  await typePhase(page, 'abc');
  equal(await errorText(page), "'abc' is not a valid whole number.", 'typed abc');
  await closeError(page);
  // The amplitude with a decimal point; a comma refused in English words.
  await page.click('#bzweite');
  equal(await page.$$eval('#amp-werte option', (os) => os.map((o) => o.value).slice(4, 6)), ['0.5', '0.6'],
        'amplitudes offered');
  await selectField(page, '#amp');
  await page.keyboard.type('0.5');
  await page.keyboard.press('Enter');
  await frame(page);
  let s = await state(page);
  check(s.zweite && s.amp === '0.5', `0.5 taken (${s.zweite}, ${s.amp})`);
  await page.click('#bzweite');
  await selectField(page, '#amp');
  await page.keyboard.type('0,7');
  await page.keyboard.press('Enter');
  await frame(page);
  equal(await errorText(page), "'0,7' is not possible as amplitude: allowed are 0.1 to 1.0 in steps of 0.1.",
        'amplitude 0,7');
  await closeError(page);
  equal((await state(page)).amp, '0.5', 'amplitude kept');
  // The switch to German and back: the same picture, the same state.
  await snap(page, 'english');
  const before = await state(page);
  await chooseLanguage(page, 'Deutsch');
  await frame(page);
  equal(await changedSince(page, 'english'), 0, 'drawing pixels after the switch to German');
  s = await state(page);
  equal([s.phase, s.v, s.a, s.zweite, s.amp, s.lang], [before.phase, before.v, before.a, true, '0,5', 'de'],
        'the state kept');
  equal((await texts()).slice(0, 2), ['de', 'Phasenlage in Grad:'], 'German texts');
  check(!(await page.evaluate(() => pendelbild.link())).includes('lang='), 'a German link names no language');
  await chooseLanguage(page, 'English');
  await frame(page);
  equal(await changedSince(page, 'english'), 0, 'drawing pixels after the switch back');
  check((await page.evaluate(() => pendelbild.link())).endsWith('&lang=en'), 'the link keeps English');
  await exact(page, 'after the switches');
  await done(page);
  // A link's language before the browser's.
  const linked = await open('#lang=en&v=2');
  equal(await errorText(linked), "'2' is not possible as Velocity: allowed are 0 and 1.", 'the link\'s message');
  equal(await linked.$eval('#lphase', (l) => l.textContent), 'Phase angle in degrees:', 'the link\'s language');
  await closeError(linked);
  await done(linked);
};

// Every visible element of what is open inside the viewport (inside the box
// that scrolls it up and down, where one does), and no text wider than its box.
const cutInPage = (page, selector) => page.$$eval(selector, (els) => {
  const out = [];
  for (const e of els) {
    const b = e.getBoundingClientRect();
    if (!b.width || !b.height || getComputedStyle(e).visibility === 'hidden') continue;
    const name = (e.id ? '#' + e.id : e.tagName) + ' "' + e.textContent.trim().slice(0, 40) + '"';
    let scroller = e.parentElement;
    while (scroller && !['auto', 'scroll'].includes(getComputedStyle(scroller).overflowY))
      scroller = scroller.parentElement;
    const box = scroller ? scroller.getBoundingClientRect() : {left: 0, top: 0, right: innerWidth, bottom: innerHeight};
    const [top, bottom] = scroller ? [-Infinity, Infinity] : [box.top, box.bottom];
    if (b.left < box.left - 0.5 || b.top < top - 0.5 || b.right > box.right + 0.5 || b.bottom > bottom + 0.5)
      out.push(`${name} at ${Math.round(b.left)},${Math.round(b.top)}-${Math.round(b.right)},${Math.round(b.bottom)}`);
    // (an inline box has no width of its own: its line's box is looked at)
    if (getComputedStyle(e).display !== 'inline' && e.scrollWidth > e.clientWidth + 1 &&
        getComputedStyle(e).overflowX !== 'auto')
      out.push(`${name}: ${e.scrollWidth} px of text in ${e.clientWidth}`);
  }
  return out;
});

// Every catalogue at 1024 x 768, 1366 x 768 and on a 360-px phone; German,
// English, Arabic and the pseudo-language also on a taller phone. Firefox
// lays out what Chromium does: it takes those four languages only.
const languageCodes = fs.readdirSync(path.join(__dirname, '..', '..', 'po'))
  .filter((f) => f.endsWith('.po')).map((f) => f.slice(0, -3)).concat(['de', 'qps']).sort();
tests['nothing cut in any language, on laptops and a phone'] = async () => {
  const artefacts = process.env.PENDELBILD_ARTIFACTS || path.resolve('artifacts', 'page-language');
  fs.mkdirSync(artefacts, {recursive: true});
  const wide = ['de', 'en', 'ar', 'qps'];
  for (const code of engine === 'chromium' ? languageCodes : wide)
    for (const [width, height, phone] of [[1024, 768], [1366, 768], [360, 640, true], [360, 740, true]]
      .filter(([, h]) => h !== 740 || wide.includes(code))) {
      const where = `${code} ${width} x ${height}`;
      const page = await open('#zweite=1&messwerte=1&beschriftung=1&v=1&a=1',
        phone ? {width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true} : {width, height},
        pageUrl, null, [code]);
      equal((await state(page)).lang, code, where + ': the language');
      if (code === 'qps') { // every text of the document from the catalogue: none left in German
        const german = await page.evaluate(() => {
          const left = [], accented = /[áéíóúñšçžÁÉÍÓÚÑŠÇŽ]/, skip = 'script, style, [translate=no], #messwerte';
          const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
          for (let n = walk.nextNode(); n; n = walk.nextNode())
            if (/[A-Za-z]{2}/.test(n.nodeValue) && !accented.test(n.nodeValue) && !n.parentElement.closest(skip))
              left.push(n.nodeValue.trim());
          document.querySelectorAll('[aria-label], [title], [alt]').forEach((e) => ['aria-label', 'title', 'alt']
            .forEach((a) => { const v = e.getAttribute(a); if (v && /[A-Za-z]{2}/.test(v) && !accented.test(v)) left.push(v); }));
          return left;
        });
        equal(german, [], where + ': texts not from the catalogue');
      }
      const shot = (name) => page.screenshot({path: path.join(artefacts, `${name}-${code}-${width}x${height}.png`),
                                              ...(engine === 'chromium' ? {optimizeForSpeed: true} : {})});
      const cut = [];
      const look = async (name, selector) => {
        for (const c of await cutInPage(page, selector)) cut.push(`${name}: ${c}`);
        await shot(name);
      };
      await look('header and splash', '#kopf > *:not(#messwerte), #messwerte > *, #info > *');
      // Every control of the header within a finger's reach: its centre on
      // the screen, inside the header as shown, and the control itself there
      // (not clipped away or covered).
      // The splash goes now, as its timer makes it go three seconds after the start.
      await page.evaluate(() => pendelbild.act('timer2'));
      await page.waitForFunction(() => getComputedStyle(document.getElementById('info')).display === 'none',
                                 {timeout: 10000});
      for (const miss of await page.evaluate(() => {
        const kopf = document.getElementById('kopf').getBoundingClientRect(), out = [];
        document.querySelectorAll('#kopf > button, #kopf > input, #messwerte').forEach((c) => {
          if (c.hidden || c.offsetParent === null) return;
          const r = c.getBoundingClientRect(), x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
          const at = document.elementFromPoint(x, y);
          if (x < 0 || x > innerWidth || y < kopf.top || y > kopf.bottom || !at || !(at === c || c.contains(at)))
            out.push(`${c.id} at ${Math.round(x)}, ${Math.round(y)} not reachable`);
        });
        return out;
      })) cut.push(miss);
      // The legend and the labels inside the drawing (the core lays them out).
      const L = (await state(page)).layer, wide = await page.$eval('#zeichnung', (c) => c.getBoundingClientRect().width);
      for (const t of L.texts)
        if (t[5][0] < 0 || t[5][0] + t[5][2] > wide) cut.push(`label "${t[2]}" at ${t[5]}`);
      for (const [button, dialog] of [['#bwerkzeug', '#einstellungen'], ['#bzweite', '#zweite']]) {
        await page.click(button);
        await look('dialog ' + dialog, `${dialog}, ${dialog} label, ${dialog} legend, ${dialog} button, ${dialog} h2`);
        await page.keyboard.press('Escape');
      }
      await page.evaluate(() => pendelbild.act('redraw', 0, 0, 0, 'abc'));
      await look('error', '#fehler, #fehler p, #fehler button');
      await closeError(page);
      await page.evaluate(() => pendelbild.act('redraw', 0, 0, 0, '9'.repeat(1000)));
      await look('error with a long value', '#fehler, #fehler p');
      await closeError(page);
      await page.mouse.click(width / 2, height - 60, {button: 'right'});
      const items = await page.$$('#menu button');
      await items[items.length - 1].click(); // "Sprache / Language": the languages below it
      await look('menu', '#menu, #menu button');
      const labels = await page.$$eval('#menu button', (bs) => bs.map((b) => b.textContent));
      const help = (await page.$$('#menu button'))[labels.indexOf('Sprache / Language') - 1]; // "Hilfe" in each language
      await help.evaluate((b) => b.scrollIntoView());
      await help.click();
      check(await page.$eval('#hilfe', (d) => d.open), `${where}: the help is open`);
      await look('help', '#hilfe, #hilfe h2, #hilfe p, #hilfe td, #hilfe button');
      await page.keyboard.press('Escape');
      check(cut.length === 0, `${where}:\n  ${cut.join('\n  ')}`);
      await done(page);
    }
};

// The animation's ticks by the clock: 60 a second at any frame rate of 60
// or more, each frame of a jittery 60-Hz display taking its tick, no burst
// after a pause. Frame times in ms, as requestAnimationFrame gives them.
tests['the animation ticks 60 times a second, one a frame at most'] = async () => {
  const page = await open();
  const hz = (rate, seconds, jitter = () => 0) =>
    Array.from({length: Math.round(rate * seconds)}, (_, k) => 1000 + k * 1000 / rate + jitter(k));
  const rows = [
    ['60 Hz', hz(60, 2), 120],
    ['60 Hz, frames up to 4 ms early or late', hz(60, 2, (k) => [0, 4, -4, 3, -2][k % 5]), 120],
    ['a frame missed now and then', hz(60, 2).filter((t, k) => k % 7 !== 3), 120 - 17],
    ['120 Hz', hz(120, 2), 120],
    ['144 Hz', hz(144, 2), 120],
    ['50 Hz: one a frame', hz(50, 2), 100],
    ['a pause of a second: no burst after it', hz(60, 1).concat(hz(60, 1).map((t) => t + 2000)), 120],
  ];
  for (const [what, times, want] of rows) {
    const ticks = await page.evaluate((times) => {
      const clock = pendelbild.TickClock(1000 / 60);
      return times.filter((t) => clock(t)).length;
    }, times);
    check(Math.abs(ticks - want) <= 1, `${what}: ${ticks} ticks, ${want} wanted`);
  }
};

tests['keys act as on the desktop'] = async () => {
  const page = await open();
  await page.click('#bild', {offset: {x: 900, y: 100}});
  const rows = [
    ['PageDown', (s) => s.phase === 5], ['PageDown', (s) => s.phase === 10],
    ['PageUp', (s) => s.phase === 5], ['Home', (s) => s.phase === 0],
    [' ', (s) => s.timer1], [' ', (s) => !s.timer1],
    ['v', (s) => s.v], ['a', (s) => s.a], ['l', (s) => s.linieab], ['b', (s) => s.beschriftung],
    ['ArrowRight', (s) => s.phase % 5 === 0 && !s.timer1]];
  for (const [key, holds] of rows) {
    await page.keyboard.press(key);
    await frame(page);
    check(holds(await state(page)), 'after ' + key);
  }
  await page.keyboard.press('F1');
  check(await page.evaluate(() => document.getElementById('hilfe').open), 'F1 opens the help');
  check((await page.$eval('#hilfe-tasten', (t) => t.textContent)).includes('Beschriftung ein und aus'), 'help rows');
  await page.keyboard.press('Escape');
  await exact(page, 'after keys');
  await done(page);
};

tests['a preset address gives the picture set by hand; a bad one its message'] = async () => {
  const linked = await open('#phase=30&v=1&zweite=1&dphi=180');
  check(await errorText(linked) === null, 'no message for a good preset');
  const byHand = await open();
  await typePhase(byHand, '30');
  await byHand.click('#bv');
  await byHand.click('#bzweite');
  await selectField(byHand, '#dphi');
  await byHand.keyboard.type('180');
  await byHand.keyboard.press('Enter'); // "Übernehmen" switches it on
  await frame(byHand);
  const [a, b] = [await state(linked), await state(byHand)];
  equal(a.layer, b.layer, 'the layer');
  equal(await shownHash(linked), await shownHash(byHand), 'the drawing');
  equal([a.phase, a.v, a.zweite, a.dphi], [30, true, true, 180], 'the state');
  equal(await linked.evaluate(() => pendelbild.link()),
        'phase=30&v=1&strich=1&schritt=10&winkel=5&frequenz=mittel&zweite=1&dphi=180&amp=1,0', 'link');
  await exact(linked, 'linked');
  await done(linked);
  await done(byHand);

  const bad = await open('#schritt=0&a=1');
  equal(await errorText(bad),
        "'0' ist als Schrittweite nicht möglich: erlaubt sind ganze Zahlen von 1 bis 100.", 'bad preset');
  equal((await state(bad)).a, true, 'the rest applied');
  await closeError(bad);
  await exact(bad, 'bad preset');
  await done(bad);
};

// Beats: the ratio chosen in the same dialog as on the desktop, kept on
// reopening, written into the link; the link gives the same picture; a ratio
// not offered is refused with its message, the rest of the link applied.
tests['the second oscillation at a frequency of its own: dialog, link, refusal'] = async () => {
  const byHand = await open();
  await typePhase(byHand, '30');
  await byHand.click('#bzweite');
  equal(await byHand.$$eval('#verhaeltnis option', (os) => os.map((o) => o.value)),
        ['1 : 1', '2 : 1', '3 : 1', '4 : 3', '5 : 4', '6 : 5'], 'the ratios offered');
  equal(await byHand.$eval('#verhaeltnis', (s) => s.value), '1 : 1', 'the ratio in force');
  await byHand.select('#verhaeltnis', '5 : 4');
  await selectField(byHand, '#amp');
  await byHand.keyboard.type('0,8');
  await byHand.keyboard.press('Enter');
  await frame(byHand);
  const s = await state(byHand);
  equal([s.zweite, s.verhaeltnis, s.amp], [true, '5 : 4', '0,8'], 'applied');
  check(/φ₂ = 38°/.test(s.liveValues) || !s.messwerte, 'the read-out');
  await byHand.click('#bzweite');
  equal(await byHand.$eval('#verhaeltnis', (e) => e.value), '5 : 4', 'kept on reopening');
  await byHand.keyboard.press('Escape');
  // Four turns of the first bring the second back: 288 ticks of 5 degrees.
  const before = (await state(byHand)).layer;
  await byHand.keyboard.press('Escape');
  for (let k = 0; k < 72; k++) await byHand.keyboard.press('PageDown');
  await frame(byHand);
  check(JSON.stringify((await state(byHand)).layer) !== JSON.stringify(before), 'one turn: not back yet');
  for (let k = 0; k < 3 * 72; k++) await byHand.keyboard.press('PageDown');
  await frame(byHand);
  equal((await state(byHand)).layer, before, 'four turns: back');
  await exact(byHand, 'after four turns');
  for (let k = 0; k < 10; k++) await byHand.keyboard.press('PageDown');
  await frame(byHand);
  const link = await byHand.evaluate(() => pendelbild.link());
  check(link.includes('&verhaeltnis=5:4'), 'the link writes the ratio: ' + link);
  const linked = await open('#' + link);
  check(await errorText(linked) === null, 'no message for the link');
  equal((await state(linked)).layer, (await state(byHand)).layer, 'the linked layer');
  equal(await shownHash(linked), await shownHash(byHand), 'the linked drawing');
  await done(linked);

  await byHand.evaluate(() => pendelbild.act('second', 0, 0, 0, '45\n0,5\n7 : 3'));
  equal(await errorText(byHand), "'7 : 3' ist als Frequenzverhältnis nicht möglich: erlaubt sind " +
        '1 : 1, 2 : 1, 3 : 1, 4 : 3, 5 : 4, 6 : 5.', 'a ratio not offered');
  await closeError(byHand);
  equal((await state(byHand)).verhaeltnis, '5 : 4', 'refused: nothing changed');
  await exact(byHand, 'refused');
  await done(byHand);

  const bad = await open('#zweite=1&verhaeltnis=9:8&dphi=30');
  check((await errorText(bad)).startsWith("'9:8' ist als Frequenzverhältnis nicht möglich"), 'bad ratio');
  equal([(await state(bad)).dphi, (await state(bad)).verhaeltnis], [30, '1 : 1'], 'the rest applied');
  await closeError(bad);
  await done(bad);
};

// Every link the teachers' guides give opens its picture: no message, the
// link the page writes for it opens the same picture, every label inside.
tests['the guides\' lesson links open their pictures'] = async () => {
  const links = new Set();
  for (const guide of ['README.md', 'docs/teachers.en.md'])
    for (const m of fs.readFileSync(path.join(__dirname, '..', '..', guide), 'utf8')
      .matchAll(/pendelbild\.html(#[^`\s]+)/g)) links.add(m[1]);
  check(links.size >= 8, 'the guides\' links: ' + [...links].join(' '));
  for (const hash of links) {
    const page = await open(hash);
    equal(await errorText(page), null, hash);
    const s = await state(page);
    if (hash.includes('verhaeltnis=')) equal(s.verhaeltnis.replace(/ /g, ''), /verhaeltnis=([^&]+)/.exec(hash)[1], hash);
    const wide = await page.$eval('#zeichnung', (c) => c.getBoundingClientRect().width);
    for (const label of s.layer.texts || [])
      check(label[5][0] >= 0 && label[5][0] + label[5][2] <= wide, `${hash}: label "${label[2]}" cut`);
    const again = await open('#' + await page.evaluate(() => pendelbild.link()));
    equal((await state(again)).layer, s.layer, hash + ': its own link');
    await done(again);
    await done(page);
  }
};

// Serves a folder over http as a school's web server might: with caching
// headers, optionally with every file dated days back.
async function serve(dir, cacheHeaders = {}) {
  const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
                 '.wasm': 'application/wasm',
                 '.webmanifest': 'application/manifest+json'};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(req.url.split('?')[0].split('#')[0]).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                          ...cacheHeaders});
      res.end(data);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  server.url = `http://127.0.0.1:${server.address().port}/index.html`;
  return server;
}
// Opens the app and reloads it until its service worker controls it.
async function openInstalled(url) {
  const page = await open('', undefined, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                             (location.reload(), false), {timeout: 15000}).catch(() => {});
  return page;
}

tests['the installed app starts with the network off'] = async () => {
  const server = await serve(siteDir);
  const page = await openInstalled(server.url);
  await page.reload();
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready);
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'service worker controls the page');
  const manifest = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  check(manifest.endsWith('manifest.webmanifest'), 'manifest linked');
  server.close();
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready, {timeout: 15000});
  await exact(page, 'offline start');
  await page.setOfflineMode(false);
  await done(page);
};

tests['the installed app shows a new build: a notice at the next load, the new page at the one after'] = async () => {
  // A copy of the app folder, served with every file dated ten days back and
  // cached for a day, as a school's server may do.
  const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'pendelbild-site-'));
  for (const f of fs.readdirSync(siteDir)) fs.copyFileSync(path.join(siteDir, f), path.join(dir, f));
  const server = await serve(dir, {'Cache-Control': 'max-age=86400',
                                   'Last-Modified': new Date(Date.now() - 10 * 86400e3).toUTCString()});
  const page = await openInstalled(server.url);
  await page.reload();
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready);
  check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'service worker controls the page');
  const buildMark = () => page.evaluate(() => !!document.querySelector('meta[name=build-mark]'));
  check(!await buildMark(), 'the first build has no mark');

  // The next build: the pages changed, the service worker named anew by the build's own step.
  const oldWorker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  for (const f of ['index.html', 'pendelbild.html']) {
    const file = path.join(dir, f);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('<head>', '<head><meta name="build-mark">'));
  }
  execFileSync('cmake', ['-DSITE=' + dir, '-DTEMPLATE=' + path.join(__dirname, '../../web/sw.js.in'),
                         '-P', path.join(__dirname, '../../web/name_cache.cmake')]);
  check(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8') !== oldWorker, 'a changed site names a new cache');

  await page.reload(); // the first load after the change: the kept page, then the notice
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready);
  await page.waitForFunction(() => !document.getElementById('neu').hidden, {timeout: 15000});
  equal(await page.$eval('#neu', (b) => b.textContent), 'Neue Version – neu laden', 'the notice');
  await Promise.all([page.waitForNavigation(), page.click('#neu')]);
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready);
  check(await buildMark(), 'the new build shown at the load after the notice');
  equal((await page.evaluate(() => caches.keys())).length, 1, 'the older build\'s files deleted');
  server.close();
  await page.setOfflineMode(true); // and the new build is the one kept
  await page.reload();
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready, {timeout: 15000});
  check(await buildMark(), 'the new build starts offline');
  check(await page.evaluate(() => document.getElementById('neu').hidden), 'no notice without a new build');
  await page.setOfflineMode(false);
  await exact(page, 'new build');
  await done(page);
  fs.rmSync(dir, {recursive: true});
};

// On a phone whose header takes three rows, the notice of a new version
// (shown here as the page shows it) covers no control of the header, and
// its × puts it aside.
tests['the new-version notice covers no control and can be put aside'] = async () => {
  const page = await open('', {width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
                          pageUrl, null, ['en']);
  await page.evaluate(() => { document.getElementById('neu').hidden = document.getElementById('neuleiste').hidden = false; });
  const [notice, kopf] = await page.evaluate(() => ['neuleiste', 'kopf'].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return {top: r.top, bottom: r.bottom, left: r.left, right: r.right};
  }));
  check(notice.top >= kopf.bottom && notice.left >= 0 && notice.right <= 360,
        `the notice at ${JSON.stringify(notice)}, the header down to ${kopf.bottom}`);
  await page.tap('#neuweg');
  check(await page.evaluate(() => document.getElementById('neuleiste').hidden), 'the × puts the notice aside');
  await done(page);
};

tests['random pointer, touch, key, menu and viewport events keep the drawing exact'] = async () => {
  const page = await open('', {width: 1024, height: 700, hasTouch: true});
  let seed = Number(process.env.PENDELBILD_SEED || Date.now() % 100000);
  const seed0 = seed;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const pick = (n) => Math.floor(random() * n);
  const keys = ['PageDown', 'PageUp', ' ', 'Home', 'v', 'a', 'l', 'b', 'ArrowLeft', 'Escape'];
  const buttons = ['#bv', '#ba', '#blinie', '#blinieaus', '#banimation'];
  const done_ = [];
  for (let i = 0; i < 300; i++) {
    if (await errorText(page) !== null) await closeError(page);
    const g = await geometry(page);
    const near = () => [g.ball.x + pick(30) - 15, g.ball.y + pick(30) - 15];
    const view = await page.evaluate(() => [innerWidth, innerHeight]);
    const anywhere = () => [pick(view[0]), HEADER + pick(view[1] - HEADER)];
    const what = pick(9);
    if (what === 0) {
      const [x, y] = near();
      await page.mouse.move(x, y); await page.mouse.down();
      for (let k = pick(4); k > 0; k--) await page.mouse.move(...anywhere(), {steps: 2});
      await page.mouse.up();
      done_.push('mouse drag');
    } else if (what === 1) {
      const [x, y] = pick(2) ? near() : anywhere();
      await page.mouse.click(x, y);
      done_.push('click');
    } else if (what === 2) {
      await page.mouse.move(...anywhere());
      done_.push('move');
    } else if (what === 3) {
      const [x, y] = near();
      await page.touchscreen.touchStart(x, y);
      for (let k = pick(3); k > 0; k--) await page.touchscreen.touchMove(...anywhere());
      await page.touchscreen.touchEnd();
      done_.push('touch drag');
    } else if (what === 4) {
      await page.keyboard.press(keys[pick(keys.length)]);
      done_.push('key');
    } else if (what === 5) {
      const bb = buttons[pick(buttons.length)];
      await page.click(bb);
      done_.push('button ' + bb);
    } else if (what === 6) {
      await frame(page);
      done_.push('frame');
    } else if (what === 7) {
      // The viewport changes (a window resized, a tablet turned).
      await page.setViewport({width: 600 + pick(700), height: 400 + pick(500), hasTouch: true,
                              deviceScaleFactor: [1, 1.5, 2][pick(3)]});
      await frame(page); await frame(page);
      done_.push('viewport ' + JSON.stringify(await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio])));
    } else {
      // A menu command of the drawing (not the pictures', which download).
      await page.mouse.click(...anywhere(), {button: 'right'});
      const items = await page.$$('#menu button:not(:disabled)');
      const wanted = ['Animation ein', 'Animation anhalten', 'Neustart', 'Linie durchgehend', 'Linie ab Zeiger',
                      'Geschwindigkeit', 'Beschleunigung', 'Messwerte', 'Zweite Schwingung', 'Beschriftung'];
      const usable = [];
      for (const item of items)
        if (wanted.includes(await item.evaluate((b) => b.textContent))) usable.push(item);
      let label = '';
      if (usable.length) {
        const item = usable[pick(usable.length)];
        label = await item.evaluate((b) => b.textContent);
        await item.click();
      }
      if (await page.evaluate(() => document.getElementById('zweite').open)) await page.keyboard.press('Escape');
      done_.push('menu ' + label);
    }
    if (!(await page.evaluate(() => document.getElementById('menu').hidden))) await page.keyboard.press('Escape');
    if (page.messages.length) throw new Error(`after ${done_.slice(-5)} (event ${i}, seed ${seed0}): ${page.messages[0]}`);
    // To find the event that breaks a failing seed: PENDELBILD_CHECK_EVERY=1.
    if (process.env.PENDELBILD_CHECK_EVERY && !(await state(page)).timer1 && await errorText(page) === null)
      await exact(page, `event ${i}, seed ${seed0}, the last viewport ` +
                  `${done_.filter((d) => d.startsWith('viewport')).slice(-1)}, the last events ${done_.slice(-3)}`);
  }
  if ((await state(page)).timer1) await page.click('#banimation');
  if (await errorText(page) !== null) await closeError(page);
  await exact(page, 'after 300 random events, seed ' + seed0);
  await done(page);
};

// In a worker where the browser allows, and on the page's own thread where not.
for (const where of ['in a worker', "on the page's thread"])
tests['the layer, repainted only where it changed, equals the layer painted whole, ' + where] = async () => {
  const page = await open('#v=1&a=1&zweite=1&dphi=60&amp=0%2C7&beschriftung=1&strich=5&schritt=1',
                          {width: 1366, height: 768, deviceScaleFactor: 1}, pageUrl,
                          (p) => p.evaluateOnNewDocument((onPage) => { window.pendelbildLayerOnPage = onPage; },
                                                         where !== 'in a worker'));
  await frame(page);
  equal((await page.evaluate(() => pendelbild.layerPixels())).inWorker, where === 'in a worker', 'painted ' + where);
  const diff = () => page.evaluate(() => pendelbild.layerDiffersFromWhole());
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press(i % 3 ? 'PageDown' : 'PageUp');
    equal(await diff(), 0, 'after step ' + i);
  }
  // A run of pictures, each painted where it changed from the one before.
  await page.keyboard.press(' ');
  await new Promise((r) => setTimeout(r, 1500));
  await page.keyboard.press(' ');
  await frame(page);
  check((await page.evaluate(() => pendelbild.ticks)) > 10, 'the animation ran');
  equal(await diff(), 0, 'after the animation');
  await done(page);
};

tests['the drag-mode ball is grey, as on the desktop'] = async () => {
  const page = await open();
  await new Promise((r) => setTimeout(r, 3300)); // the splash has gone
  const g = await geometry(page);
  const colour = () => page.$eval('#kugel', (k) => getComputedStyle(k).backgroundColor);
  equal(await colour(), 'rgb(255, 0, 0)', 'red at start');
  await page.mouse.click(g.ball.x, g.ball.y);
  check((await state(page)).ziehen, 'drag mode on');
  equal(await colour(), 'rgb(202, 202, 202)', 'grey in the drag mode');
  await page.mouse.click(g.ball.x, g.ball.y);
  equal(await colour(), 'rgb(255, 0, 0)', 'red again');
  await done(page);
};

tests['input of any length: a long link, a long typed phase, a zero byte'] = async () => {
  // A link of two million characters (the core once trapped on its stack);
  // Firefox opens no address over 1 MiB, so there one of a million.
  // The browser alone takes seconds to open such an address here.
  const length = engine === 'firefox' ? 1000000 : 2000000;
  const page = await open('#phase=' + '7'.repeat(length) + '&v=1', undefined, undefined, null, undefined, 90000);
  const message = await errorText(page);
  check(message !== null && message.startsWith(`Der Link ist zu lang: der Wert von „phase“ hat ${length} Zeichen`),
        'the long value refused: ' + String(message).slice(0, 120));
  await closeError(page);
  check((await state(page)).v, 'the rest of the link applied');
  // The address cut to the picture's own link.
  const address = await page.evaluate(() => location.href);
  check(address.length < 1000 && address.endsWith('#' + await page.evaluate(() => pendelbild.link())),
        'the address is the picture\'s own link: ' + address.slice(0, 200));
  await exact(page, 'after the long link');
  // Two million characters in the phase field.
  await page.mouse.move(300, 20);
  await page.evaluate(() => { document.getElementById('ephase').value = '7'.repeat(2000000) + 'x'; });
  await page.click('#bphase');
  const typed = await errorText(page);
  check(typed !== null && typed.endsWith("x' ist kein gültiger Integerwert."),
        'the field\'s own message: ' + String(typed).slice(-80));
  await closeError(page);
  await typePhase(page, '45');
  equal((await state(page)).phase, 45, 'the page works on');
  await exact(page, 'after the long phase');
  await done(page);
  // A zero byte in a link is shown, never cutting the message short.
  const zero = await open('#phase=1%00<b>x</b>');
  equal(await errorText(zero), "'1\u2400<b>x</b>' ist kein gültiger Integerwert.", 'the zero shown');
  await closeError(zero);
  await done(zero);
};

tests['the menu by keyboard, inside the viewport, under a Content-Security-Policy'] = async () => {
  const page = await open();
  check(await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content.includes("script-src")),
        'a Content-Security-Policy');
  const focused = () => page.evaluate(() => document.activeElement.textContent);
  const menuOpen = () => page.evaluate(() => !document.getElementById('menu').hidden);
  // (puppeteer's keyboard over WebDriver BiDi has no context-menu key: Shift+F10 there)
  const contextMenuKey = engine === 'chromium' ? () => page.keyboard.press('ContextMenu')
    : async () => { await page.keyboard.down('Shift'); await page.keyboard.press('F10'); await page.keyboard.up('Shift'); };
  for (const open of [contextMenuKey,
                      async () => { await page.keyboard.down('Shift'); await page.keyboard.press('F10');
                                    await page.keyboard.up('Shift'); }]) {
    await open();
    check(await menuOpen(), 'the menu opens by key');
    equal(await focused(), 'Animation ein', 'the focus on the first item');
    const box = await page.$eval('#menu', (m) => m.getBoundingClientRect().toJSON());
    const ball = await page.$eval('#kugel', (k) => k.getBoundingClientRect().toJSON());
    check(Math.abs(box.left - (ball.left + ball.width / 2)) <= 1 || box.right >= 1365, 'at the ball');
    await page.keyboard.press('ArrowDown');
    equal(await focused(), 'Neustart', 'arrow down');
    await page.keyboard.press('Escape');
    check(!(await menuOpen()), 'Esc closes it');
  }
  // Enter on an item does what it says: "Messwerte" by arrows from the top.
  await contextMenuKey();
  while ((await focused()) !== 'Messwerte') await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  check((await state(page)).messwerte, 'Messwerte switched on by keys alone');
  // Open at the lower right, then the viewport shrinks: the menu stays inside.
  await page.mouse.click(1300, 700, {button: 'right'});
  check(await menuOpen(), 'the menu opens by mouse');
  await page.setViewport({width: 500, height: 400});
  await frame(page); await frame(page);
  const inside = await page.$eval('#menu', (m) => {
    const r = m.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
  });
  check(inside, 'the menu inside the smaller viewport');
  await page.keyboard.press('Escape');
  await done(page);
};

tests['touch states never stick: long press on the ball, cancel, a second finger'] = async () => {
  const page = await open('', {width: 1024, height: 700, hasTouch: true});
  await new Promise((r) => setTimeout(r, 3300)); // the splash has gone
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type,
    touchPoints: points.map(([x, y], id) => ({x, y, id}))});
  const g = await geometry(page);
  const ziehen = async () => (await state(page)).ziehen;

  // A long press on the ball opens the menu and leaves no drag mode.
  await touch('touchStart', [[g.ball.x, g.ball.y]]);
  await new Promise((r) => setTimeout(r, 900));
  await touch('touchEnd', []);
  check(await page.evaluate(() => !document.getElementById('menu').hidden), 'the menu opens');
  check(!(await ziehen()), 'no drag mode after the long press');
  await page.keyboard.press('Escape');
  const phase = (await state(page)).phase;
  await page.touchscreen.touchStart(300, 600); // a swipe elsewhere moves nothing
  await page.touchscreen.touchMove(g.mitteX, g.mitteY - 60);
  await page.touchscreen.touchEnd();
  equal((await state(page)).phase, phase, 'a later swipe leaves the ball');

  // A finger that drags the ball and then rests goes on dragging: no menu.
  await touch('touchStart', [[g.ball.x, g.ball.y]]);
  await touch('touchMove', [[g.mitteX, g.mitteY - g.radius]]);
  await new Promise((r) => setTimeout(r, 900));
  check(await page.evaluate(() => document.getElementById('menu').hidden), 'a drag that rests opens no menu');
  await touch('touchMove', [[g.mitteX + g.radius, g.mitteY]]);
  await touch('touchEnd', []);
  equal((await state(page)).phase, 0, 'the resting drag went on, back to 0°');

  // The system takes the touch (touch cancel): the press and its drag mode end.
  await touch('touchStart', [[g.ball.x, g.ball.y]]);
  check(await ziehen(), 'the press on the ball starts the drag mode');
  await touch('touchCancel', []);
  check(!(await ziehen()), 'touch cancel ends the drag mode');

  // A second finger (a pinch) ends the first one's press without opening the menu.
  await touch('touchStart', [[g.ball.x, g.ball.y]]);
  await touch('touchStart', [[g.ball.x, g.ball.y], [g.ball.x + 150, g.ball.y + 150]]);
  await touch('touchMove', [[g.ball.x - 60, g.ball.y - 60], [g.ball.x + 250, g.ball.y + 250]]);
  await new Promise((r) => setTimeout(r, 700));
  await touch('touchMove', [[g.ball.x - 120, g.ball.y - 100], [g.ball.x + 300, g.ball.y + 300]]);
  await touch('touchEnd', []);
  check(await page.evaluate(() => document.getElementById('menu').hidden), 'a pinch opens no menu');
  check(!(await ziehen()), 'no drag mode after the pinch');

  // A finger dragged along just outside and just inside the rim takes the ball
  // to its own angle (the mouse there would jump or stop).
  for (const [angle, offset] of [[60, 12], [120, -12], [200, 18], [330, 6]]) {
    const b = (await geometry(page)).ball;
    const t = angle * Math.PI / 180, r = g.radius + offset;
    await page.touchscreen.touchStart(b.x, b.y);
    await page.touchscreen.touchMove(g.mitteX + r * Math.cos(t), g.mitteY - r * Math.sin(t));
    const phase = (await state(page)).phase;
    await page.touchscreen.touchEnd();
    check(Math.abs(phase - angle) <= 1, `a finger ${offset} px from the rim at ${angle}°: ${phase}`);
  }
  // The finger's hit radius is larger than the mouse's: 18 px from the
  // ball's centre a finger takes it, the mouse does not.
  const b = (await geometry(page)).ball;
  await touch('touchStart', [[b.x + 18, b.y]]);
  check(await ziehen(), 'a finger 18 px from the ball takes it');
  await touch('touchCancel', []);
  await page.mouse.move(b.x + 18, b.y);
  await page.mouse.down();
  check(!(await ziehen()), 'the mouse 18 px from the ball does not');
  await page.mouse.up();
  await exact(page, 'after the touch states');
  await done(page);
};

tests['accessible: axe-core finds no violations'] = async () => {
  const page = await open('#messwerte=1&zweite=1&beschriftung=1');
  await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const ids = await page.$$eval('#kopf button, #ephase', (els) =>
    els.filter((e) => !e.hidden).map((e) => e.getAttribute('aria-label') || e.labels?.[0]?.textContent));
  check(ids.every((n) => n && n.length > 0), 'every control has a name: ' + ids);
  // The page with the second oscillation, labels and live values; each
  // dialog; the menu; the help; the error box.
  const opens = {page: null, '#bwerkzeug': () => page.click('#bwerkzeug'), '#bzweite': () => page.click('#bzweite'),
                 menu: () => page.mouse.click(900, 400, {button: 'right'}), help: () => page.keyboard.press('F1'),
                 error: () => page.evaluate(() => pendelbild.act('redraw', 0, 0, 0, 'abc'))};
  for (const [name, openIt] of Object.entries(opens)) {
    if (openIt) await openIt();
    const result = await page.evaluate(() => axe.run(document));
    const violations = result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target).join(' '));
    equal(violations, [], 'axe ' + name);
    if (openIt) await page.keyboard.press('Escape');
  }
  // Tab reaches the controls in order.
  await page.focus('#ephase');
  const order = [];
  for (let i = 0; i < 9; i++) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  check(order.includes('bv') && order.includes('bwerkzeug') && order.includes('bzweite'), 'Tab order ' + order);
  await done(page);
};

// The live values break only between two values, never inside one, and stay
// readable: the core's text, value by value, at 14 px or more down to a
// tablet's width (on up to three lines).
// What a screen reader is given: the drawing's description (read from the
// accessibility tree in Chromium), after a typed phase, a step and a drag's
// end; the live region speaks the short form then, and nothing while the
// animation runs but its end.
tests['a screen reader hears the picture: described, spoken when it settles'] = async () => {
  const page = await open('', {width: 1366, height: 768});
  const label = 'Zeigerdiagramm mit Kreis und Liniendiagramm der Schwingung';
  const described = async () => {
    if (engine !== 'chromium') return page.$eval('#beschreibung', (d) => d.textContent);
    const find = (n) => n.name === label ? n : (n.children || []).map(find).find(Boolean);
    const node = find(await page.accessibility.snapshot({interestingOnly: false}));
    return node && node.description;
  };
  const spoken = () => page.$eval('#ansage', (d) => d.textContent);
  let text = await described();
  check(text && text.startsWith('Zeigerdiagramm und Liniendiagramm einer harmonischen Schwingung.') &&
        text.includes('Phase 0 Grad, 0,00 Pi, Zeiger waagerecht nach rechts'), 'at start: ' + text);
  await typePhase(page, '135');
  text = await described();
  check(text.includes('Phase 135 Grad, 0,75 Pi, zweiter Quadrant, die Auslenkung nimmt ab. ' +
                      'Auslenkung 0,71, Geschwindigkeit minus 0,71'), 'after a typed phase: ' + text);
  check(text.endsWith(await spoken()), 'the typed phase spoken');
  await page.mouse.click(900, 150); // the drawing takes the keys back from the field
  await page.keyboard.press('PageDown');
  check((await described()).includes('Phase 140 Grad'), 'after a step (the click took the keys from the field)');
  check((await spoken()).startsWith('Phase 140 Grad'), 'the step spoken');
  // A drag: nothing while the ball moves, the new phase at its end.
  const g = await geometry(page);
  await page.mouse.move(g.ball.x, g.ball.y);
  await page.mouse.down();
  await page.mouse.move(g.mitteX, g.mitteY - g.radius, {steps: 4});
  check((await spoken()).startsWith('Phase 140 Grad'), 'nothing spoken during the drag');
  await page.mouse.up();
  check((await spoken()).startsWith('Phase 90 Grad'), 'the drag\'s end spoken: ' + await spoken());
  // The animation: at most what the rule allows (nothing), then its end.
  await page.evaluate(() => {
    window.spokenCount = 0;
    new MutationObserver(() => window.spokenCount++).observe(document.getElementById('ansage'),
                                                             {childList: true, characterData: true, subtree: true});
  });
  await page.keyboard.press(' ');
  await new Promise((r) => setTimeout(r, 2000));
  equal(await page.evaluate(() => window.spokenCount), 0, 'spoken during two seconds of animation');
  equal(await page.$eval('#messwerte', (m) => m.getAttribute('aria-live')), 'off', 'live values not read each tick');
  await page.keyboard.press(' ');
  equal(await page.$eval('#messwerte', (m) => m.getAttribute('aria-live')), 'polite', 'live values read again');
  check(await page.evaluate(() => window.spokenCount) >= 1, 'the animation\'s end spoken');
  check((await spoken()).startsWith(`Phase ${(await state(page)).phase} Grad`), 'the phase where it stopped');
  await exact(page, 'after the descriptions');
  await done(page);
};

tests['live values break only between values'] = async () => {
  for (const [width, height, ratio, minPx] of [[1366, 768, 1, 14], [1280, 800, 1.25, 14],
                                               [820, 1180, 2, 14], [1920, 1080, 1, 22],
                                               [390, 844, 3, 14], [1024, 768, 1, 14],
                                               [740, 360, 1, 14], [360, 740, 3, 14]]) {
    const page = await open('#zweite=1&messwerte=1&phase=135', {width, height, deviceScaleFactor: ratio});
    const s = await state(page);
    const shown = await page.$eval('#messwerte', (live) => {
      live.style.pointerEvents = 'auto'; // for elementFromPoint below
      const values = [...live.querySelectorAll('.wert')];
      const box = live.getBoundingClientRect();
      return {values: values.map((v) => v.textContent),
              unbroken: values.every((v) => v.getClientRects().length === 1),
              inside: values.every((v) => { const r = v.getBoundingClientRect();
                return r.left >= box.left - 1 && r.right <= box.right + 1 && r.top < box.bottom - 8; }) &&
                live.scrollHeight <= live.clientHeight + 1 &&
                values.every((v) => { const r = v.getBoundingClientRect(); // seen, not under the drawing
                  return document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) === v; }),
              px: parseFloat(getComputedStyle(live).fontSize),
              lines: new Set(values.map((v) => Math.round(v.getBoundingClientRect().top))).size};
    });
    const at = `${width} x ${height} at ${ratio}`;
    equal(shown.values.join('   '), s.liveValues, 'the core\'s text at ' + at);
    check(shown.unbroken, 'no value broken at ' + at);
    check(shown.inside, 'every value inside the header at ' + at);
    check(shown.px >= minPx && shown.lines <= 3, `${shown.px} px at ${at} on ${shown.lines} lines`);
    // Through the values of a turn: the font and every value's place hold,
    // and a bar at the foot lies below the drawing, not over it.
    const places = () => page.evaluate(() => {
      const live = document.getElementById('messwerte'), drawing = document.getElementById('zeichnung');
      const under = live.classList.contains('unten') &&
        live.getBoundingClientRect().top < drawing.getBoundingClientRect().bottom - 0.5;
      return [getComputedStyle(live).fontSize, under,
              [...live.querySelectorAll('.wert')].map((v) => { const r = v.getBoundingClientRect();
                return [Math.round(r.left), Math.round(r.top), r.right <= innerWidth + 0.5]; })];
    });
    const first = await places();
    check(!first[1], 'the bar of live values over the drawing at ' + at);
    for (const phase of ['0', '5', '45', '100', '181', '270', '300', '359', '-90']) {
      await page.evaluate((p) => pendelbild.act('redraw', 0, 0, 0, p), phase);
      await frame(page);
      equal(await places(), first, `the live values' places at phase ${phase} at ${at}`);
    }
    await done(page);
  }
};

// The share of blocks of 8 x 8 pixels whose mean colours (over white)
// differ by more than 64 (the sum of the three channels): pictures drawn by
// another path differ at the edges of lines and of the ball, not in what a
// block shows. Both given as PNG data URLs; equal sizes required.
const splashGone = (page) => page.waitForFunction(
  () => getComputedStyle(document.getElementById('info')).display === 'none', {timeout: 10000});
async function differingBlocks(page, a, b) {
  return page.evaluate(async (a, b) => {
    const pixels = async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d', {willReadFrequently: true});
      g.fillStyle = '#ffffff'; g.fillRect(0, 0, c.width, c.height);
      g.drawImage(img, 0, 0);
      return {w: c.width, h: c.height, d: g.getImageData(0, 0, c.width, c.height).data};
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.w !== y.w || x.h !== y.h) return `sizes ${x.w} x ${x.h} and ${y.w} x ${y.h}`;
    let blocks = 0, differ = 0;
    for (let by = 0; by + 8 <= x.h; by += 8)
      for (let bx = 0; bx + 8 <= x.w; bx += 8) {
        const sum = [0, 0, 0, 0, 0, 0];
        for (let j = by; j < by + 8; ++j)
          for (let i = bx; i < bx + 8; ++i)
            for (let c = 0; c < 3; ++c) {
              sum[c] += x.d[(j * x.w + i) * 4 + c];
              sum[3 + c] += y.d[(j * y.w + i) * 4 + c];
            }
        ++blocks;
        differ += (Math.abs(sum[0] - sum[3]) + Math.abs(sum[1] - sum[4]) + Math.abs(sum[2] - sum[5])) / 64 > 64;
      }
    return differ / blocks;
  }, a, b);
}

tests['the saved, copied and SVG pictures show what the screen shows'] = async () => {
  // The same frequency, a beat with its dashed envelope and its mark, and
  // the beat in Arabic (its labels set right to left).
  for (const hash of ['#phase=135&v=1&a=1&zweite=1&dphi=60&amp=0,7&beschriftung=1',
                      '#phase=135&v=1&a=1&zweite=1&dphi=60&amp=0,7&beschriftung=1&verhaeltnis=5:4&frequenz=gross',
                      '#phase=135&v=1&a=1&zweite=1&dphi=60&amp=0,7&beschriftung=1&verhaeltnis=5:4&lang=ar']) {
    const page = await open(hash);
    await splashGone(page);
    // What leaves the page is caught where it leaves: the download's and the
    // clipboard's blobs.
    await page.evaluate(() => {
      window.leaving = [];
      const made = URL.createObjectURL;
      URL.createObjectURL = (blob) => { window.leaving.push(blob); return made(blob); };
      if (navigator.clipboard && window.ClipboardItem)
        navigator.clipboard.write = async (items) => {
          window.leaving.push(await items[0].getType('image/png'));
        };
    });
    const box = await page.$eval('#zeichnung', (d) => {
      const r = d.getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    });
    // The screen once the layer's painter has shown the last picture (on a
    // slow machine a worker's layer reaches the screen a frame or two late).
    const shot = async () => {
      await page.evaluate(() => pendelbild.layerPixels().then(() => 0));
      await frame(page); await frame(page);
      return 'data:image/png;base64,' + await page.screenshot({encoding: 'base64', clip: box});
    };
    const screen = await shot();
    const asUrl = (i) => page.evaluate((i) => new Promise((resolve) => {
      const r = new FileReader();
      r.onload = () => resolve(r.result);
      r.readAsDataURL(window.leaving[i]);
    }), i);
    // The SVG drawn by the browser at the drawing's size, as a PNG.
    const svgAsPng = (i) => page.evaluate(async (i) => {
      const img = new Image();
      img.src = URL.createObjectURL(window.leaving[i]);
      await img.decode();
      const d = document.getElementById('zeichnung'), c = document.createElement('canvas');
      c.width = d.width; c.height = d.height;
      c.getContext('2d').drawImage(img, 0, 0, c.width, c.height);
      return c.toDataURL('image/png');
    }, i);
    await page.keyboard.down('Control'); await page.keyboard.press('s'); await page.keyboard.up('Control');
    await page.waitForFunction(() => window.leaving.length === 1, {timeout: 10000});
    const saved = await asUrl(0);
    const pictures = [['saved PNG', saved]];
    if (await page.evaluate(() => !!(navigator.clipboard && window.ClipboardItem))) {
      await page.keyboard.down('Control'); await page.keyboard.press('c'); await page.keyboard.up('Control');
      await page.waitForFunction(() => window.leaving.length === 2, {timeout: 10000});
      pictures.push(['copied picture', await asUrl(1)]);
    }
    await menuItem(page, 900, 500, hash.includes('lang=ar') ? 'حفظ الصورة بصيغة SVG …' : 'Bild als SVG speichern …');
    await page.waitForFunction((n) => window.leaving.length === n, {timeout: 10000}, pictures.length + 1);
    pictures.push(['SVG', await svgAsPng(pictures.length)]);
    for (const [what, url] of pictures) {
      const differ = await differingBlocks(page, screen, url);
      // The SVG is drawn by the browser's vector rasteriser: smooth lines, the
      // pointer a little wider (1.2 % of the blocks in Chromium).
      const allowed = what === 'SVG' ? 0.025 : 0.01;
      const share = (d) => typeof d === 'number' ? (100 * d).toFixed(2) + ' %' : d;
      if (!(typeof differ === 'number' && differ < allowed)) {
        // Told apart: a screen that changed after its shot, or a picture unlike it.
        const later = await differingBlocks(page, await shot(), url);
        throw new Error(`${hash}, ${what}: ${share(differ)} of its blocks differ from the screen ` +
                        `(${share(later)} from the screen shot again, ${share(await differingBlocks(page, screen,
                        await shot()))} between the two shots)`);
      }
    }
    await done(page);
  }
};

tests['typed values are taken or refused as the core rules, in every field'] = async () => {
  const table = fs.readFileSync(path.join(__dirname, '..', 'support', 'typed_values.tsv'), 'utf8')
    .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => l.split('\t'));
  const page = await open();
  await splashGone(page);
  const dialogOf = {strich: 'bwerkzeug', schritt: 'bwerkzeug', winkel: 'bwerkzeug', dphi: 'bzweite', amp: 'bzweite'};
  const valueOf = {phase: (s) => s.phase, strich: (s) => s.strich, schritt: (s) => s.schritt,
                   winkel: (s) => s.winkel, dphi: (s) => s.dphi,
                   amp: (s) => Math.round(10 * parseFloat(s.amp.replace(',', '.')))};
  for (const [field, how, typed, times, result] of table) {
    const text = typed.repeat(Number(times));
    const name = `${field} ${how} '${Number(times) > 1 ? typed + '…' : typed}'`;
    const id = field === 'phase' ? 'ephase' : field;
    if (field === 'phase') {
      await page.mouse.move(300, 20);
      await page.click('#ephase');
    } else {
      await page.click('#' + dialogOf[field]);
      await page.waitForFunction(() => document.querySelector('dialog[open]'));
    }
    await page.focus('#' + id);
    await page.$eval('#' + id, (f) => f.select());
    if (how === 'paste' || Number(times) > 1) {
      // Pasted: the text whole, as the clipboard brings it.
      await page.$eval('#' + id, (f, t) => {
        f.value = t;
        f.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', bubbles: true}));
      }, text);
    } else {
      await page.keyboard.press('Backspace');
      await page.keyboard.type(text); // keys where the keyboard has them, else the character as typed
    }
    await page.keyboard.press('Enter');
    await frame(page); await frame(page);
    const message = await errorText(page);
    if (result.startsWith('!')) {
      equal(message, result.slice(1).replace('{typed}', text) + '.', name);
      await closeError(page);
    } else {
      equal(message, null, name + ': no message');
      equal(valueOf[field](await state(page)), Number(result), name);
    }
    if (await page.evaluate(() => !!document.querySelector('dialog[open]'))) await page.keyboard.press('Escape');
  }
  await exact(page, 'after the typed values');
  await done(page);
};

tests['the keys go back where they were when a window, box or menu closes'] = async () => {
  const page = await open();
  await splashGone(page);
  const openers = {
    settings: () => page.click('#bwerkzeug'),
    second: () => page.click('#bzweite'),
    help: () => page.keyboard.press('F1'),
    menu: async () => { await page.keyboard.down('Shift'); await page.keyboard.press('F10'); await page.keyboard.up('Shift'); },
    'menu, then help': () => menuItem(page, 900, 500, 'Hilfe'),
  };
  const closers = {
    Escape: () => page.keyboard.press('Escape'),
    'mouse cancel': () => page.click('dialog[open] .abbrechen'),
  };
  for (const [opener, openIt] of Object.entries(openers))
    for (const [closer, closeIt] of Object.entries(closers)) {
      if (closer === 'mouse cancel' && !['settings', 'second'].includes(opener)) continue;
      const what = `${opener}, ${closer}`;
      // A phase typed, Esc in the field: the keys on the picture.
      await typePhase(page, '45');
      await page.keyboard.press('Escape');
      equal(await page.evaluate(() => document.activeElement.id), 'zeichnung', what + ': Esc leaves the field');
      await openIt();
      await frame(page);
      await closeIt();
      await frame(page); await frame(page);
      const at = await page.evaluate(() => { // the drawing's id, else what holds the keys instead
        const a = document.activeElement;
        return a && (a.id || `${a.tagName} "${a.textContent.slice(0, 20)}"`);
      });
      equal(at, 'zeichnung', what + ': the keys are back on the picture');
      await page.keyboard.press(' ');
      await frame(page);
      const s = await state(page);
      check(s.timer1 && s.phaseField !== '45 ', what + ': Space starts the animation');
      await page.keyboard.press(' ');
      await frame(page);
    }
  await done(page);
};

tests['the JS heap stays flat over a minute of animation'] = async () => {
  const page = await open('#v=1&a=1&zweite=1&beschriftung=1&messwerte=1');
  const cdp = await page.createCDPSession();
  const heap = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    return (await cdp.send('Runtime.getHeapUsage')).usedSize;
  };
  await page.click('#banimation');
  await new Promise((r) => setTimeout(r, 5000));
  const ticks0 = await page.evaluate(() => pendelbild.ticks);
  // A sample every 11 s; the heap levels off when the last two lie within
  // 256 KiB (the first, the warm-up's end, not counted): never the first
  // against the last, which a slow warm-up would fail.
  const samples = [await heap()];
  for (let i = 0; i < 5; ++i) {
    await new Promise((r) => setTimeout(r, 11000));
    samples.push(await heap());
  }
  const ticks = (await page.evaluate(() => pendelbild.ticks)) - ticks0;
  console.log(`  heap every 11 s: ${samples.join(' ')} bytes over ${ticks} ticks`);
  const growth = samples[samples.length - 1] - samples[samples.length - 2];
  check(growth <= 256 * 1024, `heap still grew by ${growth} bytes between the last two samples`);
  check(ticks > 0, 'the animation ran'); // its rate is bench/web_bench.js's to measure
  await page.click('#banimation');
  await exact(page, 'after the soak');
  await done(page);
};

// ---- Runner ---------------------------------------------------------------------

(async () => {
  browser = engine === 'firefox'
    ? await puppeteer.launch({browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
                              headless: true, extraPrefsFirefox: {'layout.css.devPixelsPerPx': '-1.0',
                                                                  'intl.accept_languages': 'de-DE, de'}})
    : await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
             '--force-color-profile=srgb', '--font-render-hinting=none', '--lang=de-DE',
             '--accept-lang=de-DE,de']});
  console.log(`in ${engine}: ${await browser.version()}`);
  let failed = 0;
  // Tests that need the Chrome DevTools Protocol (touch points of their own,
  // the JS heap's size) run in chromium only.
  const chromiumOnly = ['touch states never stick: long press on the ball, cancel, a second finger',
                        'the JS heap stays flat over a minute of animation'];
  for (const [name, test] of Object.entries(tests)) {
    if (only.length && !only.some((o) => name.includes(o))) continue;
    if (engine !== 'chromium' && chromiumOnly.includes(name)) {
      console.log(`skip  ${name} (needs the Chrome DevTools Protocol)`);
      continue;
    }
    const t0 = Date.now();
    try {
      await test();
      console.log(`ok    ${name} (${Date.now() - t0} ms)`);
    } catch (e) {
      failed++;
      console.log(`FAIL  ${name}: ${e.stack || e}`);
    }
  }
  await browser.close();
  process.exit(failed ? 1 : 0);
})();
