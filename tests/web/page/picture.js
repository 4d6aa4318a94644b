// The drawing exact: the start picture against the desktop core's, round trips,
// a new viewport, phones, random events, the layer, the ball, the animation's
// ticks and a minute of it.
'use strict';
const {execFileSync, sceneHashes, pageUrl, HEADER, open, done, check, equal, state, frame, snap, changedSince,
       shownHash, layerPixels, exact, screenShowsDrawing, geometry, selectField, typePhase, errorText,
       closeError, menuItem} = require('../harness.js');

const tests = module.exports;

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

// The core's memory grows where a picture needs more (a larger drawing, the
// strokes kept for a turn), in whatever call of the core that happens to
// be: a view of its memory taken before such a call is gone after it. Here
// every call grows it by a page first, as the core's own allocator does
// (emscripten's growth, its views renewed); the animation, a typed phase,
// keys and the layer must go on exact, with no error.
tests['the core\'s memory may grow in any of its calls: the picture and the animation go on'] = async () => {
  const page = await open('#v=1&zweite=1&beschriftung=1&messwerte=1&verhaeltnis=5:4');
  const wrapped = await page.evaluate(() => {
    const names = Object.keys(window).filter((k) => k.startsWith('_pb_') && typeof window[k] === 'function');
    window.growths = 0;
    for (const name of names) {
      const real = (Module.asm && Module.asm[name.slice(1)]) || window[name];
      window[name] = function () {
        if (emscripten_realloc_buffer(HEAPU8.length + 65536)) window.growths++;
        return real.apply(this, arguments);
      };
    }
    return names;
  });
  check(wrapped.includes('_pb_dirty') && wrapped.includes('_pb_do'), 'the core\'s calls found: ' + wrapped);
  await page.keyboard.press(' ');
  const ticks = await page.evaluate(() => pendelbild.ticks);
  for (let i = 0; i < 30; i++) await frame(page);
  await page.keyboard.press(' ');
  check(await page.evaluate(() => pendelbild.ticks) > ticks + 10,
        'the animation went on: ' + page.messages.join(' | '));
  await typePhase(page, '135');
  await page.mouse.click(900, 150); // the keys back to the drawing
  for (const key of ['PageDown', 'b', 'v', 'b', 'PageUp']) await page.keyboard.press(key);
  check(await page.evaluate(() => window.growths) > 50, 'the memory grew in the calls');
  await exact(page, 'after the memory grew in every call');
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
