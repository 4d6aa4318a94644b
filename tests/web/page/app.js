// The installed app: offline start, a new build's notice.
'use strict';
const {path, fs, execFileSync, siteDir, pageUrl, open, done, check, equal, exact, serve, openInstalled} = require('../harness.js');

const tests = module.exports;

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
  execFileSync('cmake', ['-DSITE=' + dir, '-DTEMPLATE=' + path.join(__dirname, '../../../web/sw.js.in'),
                         '-P', path.join(__dirname, '../../../web/name_cache.cmake')]);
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
