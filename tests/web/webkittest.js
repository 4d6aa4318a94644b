// The browser page in WebKit (Debian's WebKitGTK, the engine family of the
// iPad's browsers), driven through WebKitWebDriver's W3C WebDriver: what
// that driver can do as a person would (keys, clicks), touch by pointer
// events made in the page (WebKitWebDriver turns touch actions into mouse
// events), and the drawing checked as in the Chromium and Firefox tests.
//   node tests/web/webkittest.js PAGE SCENE_HASHES
// Needs a display (DISPLAY, e.g. Xvfb) and WebKitWebDriver on the PATH.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {spawn, execFileSync} = require('child_process');
const {runEach} = require('./runeach.js');

const [pageFile, sceneHashes] = process.argv.slice(2);
const pageUrl = 'file://' + path.resolve(pageFile);
const HEADER = 48;
const PORT = 4400 + (process.pid % 500);
const MINIBROWSER = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// ---- A small W3C WebDriver client ----------------------------------------------

function request(method, where, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? '' : JSON.stringify(body);
    const r = http.request({host: '127.0.0.1', port: PORT, path: where, method,
                            headers: {'Content-Type': 'application/json',
                                      'Content-Length': Buffer.byteLength(data)}}, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => {
        const answer = text ? JSON.parse(text) : {};
        if (res.statusCode >= 400) reject(new Error(`${method} ${where}: ${text.slice(0, 300)}`));
        else resolve(answer.value);
      });
    });
    r.on('error', reject);
    r.end(data);
  });
}
let session;
const command = (method, what, body) => request(method, `/session/${session}${what}`, body);
// Runs fn(...args) in the page and returns its result.
const run = (fn, ...args) => command('POST', '/execute/sync',
  {script: `return (${fn}).apply(null, arguments);`, args});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const KEYS = {Enter: '\uE007', Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', Shift: '\uE008',
              F10: '\uE03A', ArrowDown: '\uE015', Home: '\uE011', Control: '\uE009'};
async function keys(...names) { // pressed one after the other; 'Shift+F10' together
  const actions = [];
  for (const name of names) {
    const parts = name.split('+').map((k) => KEYS[k] || k);
    for (const k of parts) actions.push({type: 'keyDown', value: k});
    for (const k of parts.reverse()) actions.push({type: 'keyUp', value: k});
  }
  await command('POST', '/actions', {actions: [{type: 'key', id: 'keys', actions}]});
  await command('DELETE', '/actions');
}
async function click(selector) {
  const element = await command('POST', '/element', {using: 'css selector', value: selector});
  await command('POST', `/element/${Object.values(element)[0]}/click`, {});
}
// In German whatever the browser's own language (WebKitGTK's MiniBrowser
// says en-US under any locale): the link names it.
async function open(hash = '') {
  await command('POST', '/url', {url: pageUrl + '#lang=de' + (hash ? '&' + hash.replace(/^#/, '') : '')});
  for (let i = 0; i < 60; i++) {
    if (await run(() => !!(window.pendelbild && window.pendelbild.ready))) break;
    await sleep(250);
  }
  await run(() => {
    window.errors = [];
    addEventListener('error', (e) => window.errors.push(e.message));
  });
}
const frame = () => command('POST', '/execute/async',
  {script: 'const done = arguments[arguments.length - 1]; requestAnimationFrame(() => done());', args: []});

// ---- Checks -------------------------------------------------------------------

function check(ok, what) {
  if (!ok) throw new Error(what);
}
function equal(got, want, what) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    throw new Error(`${what}: got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
}
const state = () => run(() => pendelbild.state());
async function exact(what) {
  const [why, differ, layer, errors] = await run(() => Promise.all([pendelbild.selfcheck(),
    pendelbild.shownDiffersFromFresh(), pendelbild.layerDiffersFromWhole(), window.errors]));
  check(why === '' && differ === 0, `${what}: drawing not exact (${why}; ${differ} pixels shown differ)`);
  equal(layer, 0, `${what}: layer pixels left over from the pictures before`);
  equal(errors, [], `${what}: errors in the page`);
}
const errorText = () => run(() => document.getElementById('fehler').open ?
  document.getElementById('fehler-text').textContent : null);
// Pointer events made in the page, as a finger's (the driver has no touch).
const finger = (type, x, y, buttons) => run((type, x, y, buttons) => {
  const target = document.elementFromPoint(x, y) || document.getElementById('bild');
  target.dispatchEvent(new PointerEvent(type, {pointerId: 7, pointerType: 'touch', isPrimary: true,
    clientX: x, clientY: y, button: type === 'pointermove' ? -1 : 0, buttons, bubbles: true,
    cancelable: true}));
}, type, x, y, buttons);
const mouseEvent = (type, x, y, buttons) => run((type, x, y, buttons) => {
  document.getElementById('bild').dispatchEvent(new PointerEvent(type, {pointerId: 1,
    pointerType: 'mouse', isPrimary: true, clientX: x, clientY: y,
    button: type === 'pointermove' ? -1 : 0, buttons, bubbles: true, cancelable: true}));
}, type, x, y, buttons);

// ---- Tests ---------------------------------------------------------------------

const tests = {};

tests['the start picture equals the desktop core picture'] = async () => {
  await open();
  const [w, h] = await run(() => [innerWidth, innerHeight]);
  const native = execFileSync(sceneHashes, [String(w), String(h - HEADER)]).toString().trim();
  const shown = await run(() => {
    const d = pendelbild.shownPixels();
    let h = 1469598103934665603n; // FNV-1a as the native scene hashes take the pixels
    const prime = 0x100000001b3n, mask = (1n << 64n) - 1n;
    for (let i = 0; i < d.length; i += 4)
      for (const byte of [d[i + 2], d[i + 1], d[i]]) h = ((h ^ BigInt(byte)) * prime) & mask;
    return h.toString(16).padStart(16, '0');
  });
  equal(shown, native, `the start picture at ${w} x ${h}`);
  await exact('start');
};

tests['keys, a typed phase and its message, the menu by keys, a dialog'] = async () => {
  await open();
  await sleep(3300); // the splash has gone
  await keys('PageDown');
  equal((await state()).phase, 5, 'Page Down steps');
  await keys('Space');
  check((await state()).timer1, 'Space starts the animation');
  await sleep(500);
  await keys('Space');
  check(!(await state()).timer1, 'Space stops it');
  await exact('after the keys');
  await run(() => document.getElementById('kopf').dispatchEvent(new MouseEvent('mousemove', {bubbles: true})));
  await click('#ephase');
  await keys('Control+a');
  await keys(...'abc'.split(''), 'Enter');
  equal(await errorText(), "'abc' ist kein gültiger Integerwert.", 'the typed text refused');
  await keys('Enter');
  await click('#ephase');
  await keys('Control+a');
  await keys(...'135'.split(''), 'Enter');
  equal((await state()).phase, 135, 'the typed phase');
  await exact('after the typed phase');
  await run(() => document.getElementById('zeichnung').focus && document.activeElement.blur());
  await keys('Shift+F10');
  check(await run(() => !document.getElementById('menu').hidden), 'Shift+F10 opens the menu');
  for (let i = 0; i < 20 && (await run(() => document.activeElement.textContent)) !== 'Messwerte'; i++)
    await keys('ArrowDown');
  await keys('Enter');
  check((await state()).messwerte, '"Messwerte" chosen by keys');
  await click('#bwerkzeug');
  check(await run(() => document.getElementById('einstellungen').open), 'the settings dialog opens');
  await keys('Escape');
  await exact('after the menu and the dialog');
};

tests['a finger drags the ball; a release comes as a move with no button'] = async () => {
  await open();
  await sleep(3300);
  const s = await state();
  const ball = {x: s.kugelX + 5, y: s.kugelY + 5}, mitteY = s.mitteY + s.header;
  await finger('pointerdown', ball.x + 6, ball.y + 6, 1);
  await finger('pointermove', s.mitteX, mitteY - 30, 1);
  await finger('pointermove', 18, mitteY + 2, 1);
  await finger('pointerup', 18, mitteY + 2, 0);
  let t = await state();
  check(t.phase === 180 && !t.ziehen, `the finger took the ball to 180 (${t.phase})`);
  await exact('after the finger');
  // A mouse press whose release the page never sees: the next move has no button.
  const b = {x: t.kugelX + 5, y: t.kugelY + 5};
  await mouseEvent('pointerdown', b.x, b.y, 1);
  await mouseEvent('pointermove', s.mitteX, mitteY - s.radius, 1);
  await mouseEvent('pointermove', s.mitteX + s.radius, mitteY, 0);
  t = await state();
  check(t.phase === 90 && !t.ziehen, `the press ended at 90 by the move with no button (${t.phase})`);
  await exact('after the lost release');
};

tests['the layer (second oscillation, labels) exact after steps and an animation'] = async () => {
  await open('#v=1&a=1&zweite=1&dphi=60&amp=0%2C7&beschriftung=1&strich=5&schritt=1');
  await frame();
  for (let i = 0; i < 6; i++) await keys(i % 3 ? 'PageDown' : 'PageUp');
  await exact('after steps');
  await run(() => pendelbild.act('animation'));
  await sleep(1500);
  await run(() => pendelbild.act('animation'));
  await frame();
  await exact('after the animation');
  const inWorker = await run(() => pendelbild.layerPixels().then((p) => p.inWorker));
  console.log(`  the layer painted ${inWorker ? 'in a worker' : "on the page's thread"}`);
};

// Frames a second of the least animated page (bench/minimal_page.js), the
// engine's own limit here, for the record beside the program's ticks.
async function minimalPageRate() {
  const file = path.join(os.tmpdir(), `pendelbild-minimal-${process.pid}.html`);
  fs.writeFileSync(file, require('../../bench/minimal_page.js'));
  await command('POST', '/url', {url: 'file://' + file});
  await sleep(1000);
  await run(() => { window.frames_ = 0; (function f() { frames_++; requestAnimationFrame(f); })(); });
  const [k0, t0] = await run(() => [frames_, performance.now()]);
  await sleep(3000);
  const [k1, t1] = await run(() => [frames_, performance.now()]);
  fs.unlinkSync(file);
  return (k1 - k0) * 1000 / (t1 - t0);
}

tests['the animation (ticks a second, for the record)'] = async () => {
  const minimal = await minimalPageRate();
  await open();
  await sleep(3300);
  await run(() => pendelbild.act('animation'));
  await sleep(1000);
  const [k0, t0, ms0] = await run(() => [pendelbild.ticks, performance.now(), pendelbild.tickMs]);
  await sleep(4000);
  const [k1, t1, ms1] = await run(() => [pendelbild.ticks, performance.now(), pendelbild.tickMs]);
  await run(() => pendelbild.act('animation'));
  console.log(`  ${((k1 - k0) * 1000 / (t1 - t0)).toFixed(1)} ticks a second at ` +
              `${await run(() => innerWidth + ' x ' + innerHeight)}, ` +
              `the page's script ${((ms1 - ms0) / Math.max(1, k1 - k0)).toFixed(2)} ms a tick ` +
              `(the least animated page: ${minimal.toFixed(1)} frames a second)`);
  await exact('after the animation');
};

// ---- Runner -------------------------------------------------------------------

(async () => {
  // WebKitGTK's DMA-BUF renderer wants a GPU; on a display without one (Xvfb)
  // it holds any animated page, however small, to about 28 frames a
  // second. Its shared-memory renderer is what such a display supports.
  const driver = spawn('WebKitWebDriver', [`--port=${PORT}`], {
    stdio: 'ignore', env: Object.assign({}, process.env, {WEBKIT_DISABLE_DMABUF_RENDERER: '1'})});
  let failed = 0;
  try {
    for (let i = 0; i < 40; i++) {
      try { await request('GET', '/status'); break; } catch (e) { await sleep(250); }
    }
    session = (await request('POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']}}}})).sessionId;
    await command('POST', '/window/rect', {width: 1366, height: 768});
    console.log(`in WebKit: ${await run(() => navigator.userAgent)}`);
    failed += await runEach(tests);
    await command('DELETE', '');
  } finally {
    driver.kill();
  }
  process.exit(failed ? 1 : 0);
})();
