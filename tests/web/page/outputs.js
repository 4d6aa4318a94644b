// What the page gives out: to screen readers and axe-core, the live values,
// the saved, copied and SVG pictures.
'use strict';
const {path, engine, open, done, check, equal, state, frame, exact, geometry, typePhase, menuItem, splashGone,
       differingBlocks} = require('../harness.js');

const tests = module.exports;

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
