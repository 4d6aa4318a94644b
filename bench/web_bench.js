// The browser page's cost on the user's machine: ticks a second and the CPU
// of all of Chromium's processes while it animates (and of the renderer's
// main thread), beside a floor page (the same page, its animation loop
// running and changing nothing) and the minimal animated page, measured in
// the same run; the page's script time a tick; the time from load to the
// first picture; the page's size.
//   node bench/web_bench.js PAGE [seconds]
// PENDELBILD_BENCH_CASE=N measures one case alone, PENDELBILD_BENCH_ROUNDS=N
// measures the three pages N times in turn and prints the means.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require(path.resolve(__dirname, '../tests/web/node_modules/puppeteer-core'));

const [pageFile, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 10);
const hz = 100; // clock ticks per second of /proc/PID/stat

// CPU seconds of each process in the tree under pid, by pid: {cpu, main},
// main being that of the process's main thread for a renderer (where the
// page's script, the core and the page's layout run), else 0.
function treeCpu(pid) {
  const parent = new Map(), cpu = new Map();
  const readStat = (stat) => {
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return {parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / hz};
  };
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const s = readStat(fs.readFileSync(`/proc/${entry}/stat`, 'utf8'));
      parent.set(Number(entry), s.parent);
      cpu.set(Number(entry), s.cpu);
    } catch (e) { /* gone */ }
  }
  const inTree = (p) => { for (let q = p; q > 1; q = parent.get(q)) if (q === pid) return true; return false; };
  const mainThread = (p) => {
    try {
      if (fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').includes('--type=renderer'))
        return readStat(fs.readFileSync(`/proc/${p}/task/${p}/stat`, 'utf8')).cpu;
    } catch (e) { /* gone */ }
    return 0;
  };
  const out = new Map();
  for (const [p, c] of cpu) if (inTree(p)) out.set(p, {cpu: c, main: mainThread(p)});
  return out;
}
// CPU seconds spent between two readings by the processes of the tree
// (those started in between count from zero, those ended are not counted),
// and by the renderers' main threads.
function cpuBetween(before, after) {
  let total = 0, main = 0;
  for (const [p, now] of after) {
    const then = before.get(p) || {cpu: 0, main: 0};
    total += now.cpu - then.cpu;
    main += now.main - then.main;
  }
  return {total, main};
}
const percent = (cpu, wall) => ({total: 100 * cpu.total / wall, main: 100 * cpu.main / wall});

async function measure(browser, pid, viewport, hash, floor) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto('file://' + path.resolve(pageFile) + hash);
  await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready);
  const firstPicture = await page.evaluate(() => pendelbild.firstPicture);
  await page.evaluate((f) => { pendelbild.floor = f; }, floor);
  await page.evaluate(() => pendelbild.act('animation'));
  await new Promise((r) => setTimeout(r, 1500));
  const clock = () => page.evaluate(() => [pendelbild.ticks, pendelbild.tickMs]);
  const t0 = Date.now(), cpu0 = treeCpu(pid), [ticks0, ms0] = await clock();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const t1 = Date.now(), cpu1 = treeCpu(pid), [ticks1, ms1] = await clock();
  // A trace of 3 s of the running page when asked for (chrome://tracing, Perfetto).
  const trace = process.env.PENDELBILD_BENCH_TRACE;
  if (trace && !floor) {
    await page.tracing.start({path: `${trace}-${viewport.width}x${viewport.height}.json`,
                              categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel']});
    await new Promise((r) => setTimeout(r, 3000));
    await page.tracing.stop();
  }
  const exact = await page.evaluate(() => { pendelbild.act('animation'); return pendelbild.selfcheck(); });
  await page.close();
  const wall = (t1 - t0) / 1000;
  return {ticks: (ticks1 - ticks0) / wall, cpu: percent(cpuBetween(cpu0, cpu1), wall), firstPicture, exact,
          scriptMs: (ms1 - ms0) / Math.max(1, ticks1 - ticks0)};
}

const minimalPage = require('./minimal_page.js');
async function measureMinimal(browser, pid, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto('data:text/html,' + encodeURIComponent(minimalPage));
  await new Promise((r) => setTimeout(r, 1500));
  const t0 = Date.now(), cpu0 = treeCpu(pid);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const t1 = Date.now(), cpu1 = treeCpu(pid);
  await page.close();
  return percent(cpuBetween(cpu0, cpu1), (t1 - t0) / 1000);
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--force-color-profile=srgb']});
  const pid = browser.process().pid;
  const cases = [
    ['1920 x 1080 default', {width: 1920, height: 1080}, ''],
    // The desktop benchmark's heaviest settings, then with every addition on.
    ['3840 x 2160 heaviest', {width: 3840, height: 2160}, '#v=1&a=1&strich=5&schritt=1&winkel=5'],
    ['3840 x 2160 heaviest with second oscillation, labels, live values', {width: 3840, height: 2160},
     '#v=1&a=1&strich=5&schritt=1&winkel=5&zweite=1&beschriftung=1&messwerte=1'],
    // A beat: the envelope and its mark as well.
    ['1920 x 1080 with every addition, beat 5 : 4', {width: 1920, height: 1080},
     '#zweite=1&beschriftung=1&messwerte=1&verhaeltnis=5:4'],
    ['3840 x 2160 heaviest with every addition, beat 5 : 4', {width: 3840, height: 2160},
     '#v=1&a=1&strich=5&schritt=1&winkel=5&zweite=1&beschriftung=1&messwerte=1&verhaeltnis=5:4'],
  ];
  const only = process.env.PENDELBILD_BENCH_CASE; // a case's number, to measure one alone
  // Rounds of the three pages in turn: the machine's own ups and downs
  // then touch all three alike.
  const rounds = Number(process.env.PENDELBILD_BENCH_ROUNDS || 1);
  const mean = (list, f) => list.reduce((sum, x) => sum + f(x), 0) / list.length;
  for (const [name, viewport, hash] of cases.filter((c, i) => only === undefined || String(i) === only)) {
    const runs = [];
    for (let round = 0; round < rounds; ++round) {
      const floor = await measure(browser, pid, viewport, hash, true);
      const minimal = await measureMinimal(browser, pid, viewport);
      const page = await measure(browser, pid, viewport, hash, false);
      runs.push({floor, minimal, page});
      if (rounds > 1)
        console.log(`  ${name}, round ${round + 1}: page ${page.cpu.total.toFixed(1)} %, ` +
                    `minimal ${minimal.total.toFixed(1)} %, floor ${floor.cpu.total.toFixed(1)} %`);
    }
    const page = runs[runs.length - 1].page;
    const notExact = runs.map((r) => r.page.exact).find((e) => e);
    console.log(`${name}: ${mean(runs, (r) => r.page.ticks).toFixed(1)} ticks/s, ` +
                `Chromium CPU ${mean(runs, (r) => r.page.cpu.total).toFixed(1)} % ` +
                `(floor page ${mean(runs, (r) => r.floor.cpu.total).toFixed(1)} %, ` +
                `${mean(runs, (r) => r.floor.ticks).toFixed(1)} frames/s; ` +
                `minimal animated page ${mean(runs, (r) => r.minimal.total).toFixed(1)} %), ` +
                `of it the renderer's main thread ${mean(runs, (r) => r.page.cpu.main).toFixed(1)} % ` +
                `(minimal page ${mean(runs, (r) => r.minimal.main).toFixed(1)} %), ` +
                `the page's script ${mean(runs, (r) => r.page.scriptMs).toFixed(2)} ms a tick, ` +
                `first picture ${page.firstPicture.toFixed(0)} ms after load start` +
                (rounds > 1 ? ` (means of ${rounds} rounds)` : '') +
                (notExact ? `, NOT EXACT: ${notExact}` : ''));
  }
  // The first picture on a common school laptop's screen: the median of five loads.
  if (only === undefined) {
    const times = [];
    for (let i = 0; i < 5; ++i) {
      const page = await browser.newPage();
      await page.setViewport({width: 1366, height: 768});
      await page.goto('file://' + path.resolve(pageFile));
      await page.waitForFunction(() => window.pendelbild && window.pendelbild.ready);
      times.push(await page.evaluate(() => pendelbild.firstPicture));
      await page.close();
    }
    times.sort((a, b) => a - b);
    console.log(`first picture at 1366 x 768: ${times[2].toFixed(0)} ms after load start ` +
                `(five loads: ${times.map((t) => t.toFixed(0)).join(', ')})`);
  }
  await browser.close();
  const html = fs.readFileSync(pageFile, 'latin1');
  const m = html.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/);
  console.log(`pendelbild.html ${fs.statSync(pageFile).size} bytes, wasm ${m ? Buffer.from(m[1], 'base64').length : '?'} bytes`);
})();
