// The browser page in Debian's chromium (or Firefox), driven as a person
// would (mouse, finger, keys), read back from its canvas. Every test also
// fails on any console error or warning of the page.
//   node tests/web/pagetest.js PAGE SITE_DIR SCENE_HASHES [test names...]
// PAGE: the single-file pendelbild.html; SITE_DIR: the app folder;
// SCENE_HASHES: the native build's scene_hashes (the desktop core's picture).
// Test names: any part of a test's name runs the tests that have it.
// The tests are in tests/web/page/, by subject; what they share (opening the
// page, reading its pixels, the runner) in tests/web/harness.js.
'use strict';
const {run} = require('./harness.js');

run(['picture', 'input', 'languages', 'links', 'app', 'outputs'].map((file) => require(`./page/${file}.js`)));
