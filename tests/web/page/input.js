// Input as people give it: mouse, finger, keys, typed values of any length,
// the menu by keyboard, and where the keys go when a window closes.
'use strict';
const {path, fs, engine, open, done, check, equal, state, frame, snap, changedSince, exact, geometry,
       selectField, typePhase, errorText, closeError, menuItem, splashGone} = require('../harness.js');

const tests = module.exports;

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

tests['typed values are taken or refused as the core rules, in every field'] = async () => {
  const table = fs.readFileSync(path.join(__dirname, '..', '..', 'support', 'typed_values.tsv'), 'utf8')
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
