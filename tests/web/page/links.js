// Links and lessons: a preset address, the second oscillation's ratio in a
// link, the guides' lesson links.
'use strict';
const {path, fs, open, done, check, equal, state, frame, shownHash, exact, selectField, typePhase, errorText,
       closeError} = require('../harness.js');

const tests = module.exports;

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
    for (const m of fs.readFileSync(path.join(__dirname, '..', '..', '..', guide), 'utf8')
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
