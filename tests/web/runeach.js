// Runs tests one after another, each a named async function, and prints
// "ok", "FAIL" (with the error) or "skip" (with the reason) and its time.
// Returns how many failed. Shared by pagetest.js and webkittest.js.
'use strict';

async function runEach(tests, {only = [], skipped = () => ''} = {}) {
  let failed = 0;
  for (const [name, test] of Object.entries(tests)) {
    if (only.length && !only.some((o) => name.includes(o))) continue;
    const why = skipped(name);
    if (why) {
      console.log(`skip  ${name} (${why})`);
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
  return failed;
}

module.exports = {runEach};
