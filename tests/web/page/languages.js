// Every language: Arabic right to left, every letter with a glyph, English,
// and nothing cut in any language on laptops and phones.
'use strict';
const {path, fs, engine, pageUrl, open, done, check, equal, state, frame, snap, changedSince, exact,
       selectField, typePhase, errorText, closeError, chooseLanguage, cutInPage, languageCodes, splashGone} = require('../harness.js');

const tests = module.exports;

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
  const dir = path.join(__dirname, '..', '..', '..', 'po'), letters = new Set();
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
