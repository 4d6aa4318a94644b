'use strict';
// What the page tests share: the browser, opening the page as a person's
// browser would, reading its drawing and layer back, typing, the menu, the
// error box, a small web server, and the runner (tests/web/pagetest.js).
const path = require('path');
const fs = require('fs');
const http = require('http');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {runEach} = require('./runeach.js');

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

// ---- Helpers of the tests of languages, the app and the pictures ------------

// The language menu: "Sprache / Language" lists the languages below it.
async function chooseLanguage(page, name) {
  await menuItem(page, 900, 400, 'Sprache / Language');
  const items = await page.$$('#menu button.sprache');
  for (const item of items)
    if ((await item.evaluate((b) => b.textContent)) === name) return item.click();
  throw new Error('no language ' + name);
}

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

// ---- Runner ---------------------------------------------------------------------

async function run(files) {
  const tests = Object.assign({}, ...files);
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
  // Tests that need the Chrome DevTools Protocol (touch points of their own,
  // the JS heap's size) run in chromium only.
  const chromiumOnly = ['touch states never stick: long press on the ball, cancel, a second finger',
                        'the JS heap stays flat over a minute of animation'];
  const failed = await runEach(tests, {only, skipped: (name) =>
    engine !== 'chromium' && chromiumOnly.includes(name) ? 'needs the Chrome DevTools Protocol' : ''});
  await browser.close();
  process.exit(failed ? 1 : 0);
}

module.exports = {path, fs, http, execFileSync, puppeteer, siteDir, sceneHashes, only, engine, pageUrl,
  HEADER, open, done, check, equal, state, frame, snap, changedSince, shownHash, layerPixels,
  layerFollowsCore, exact, screenShowsDrawing, screenDiffersFromDrawing, geometry, selectField, typePhase,
  errorText, closeError, menuItem, chooseLanguage, cutInPage, languageCodes, serve, openInstalled, splashGone,
  differingBlocks, run};
