// The installable app: served over http(s), the page names its manifest
// and registers the service worker that keeps it for offline use, and
// offers a reload when a new version has arrived.
import {$} from './shared.js';

export function installAsApp() {
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
  const link = document.createElement('link');
  link.rel = 'manifest'; link.href = 'manifest.webmanifest';
  document.head.appendChild(link);
  // A page already kept by an older version learns of a new one when the
  // new service worker has fetched every file and taken over: it offers
  // the reload that shows it (the picture in use is not swapped unasked).
  let keptBefore = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (keptBefore) $('neu').hidden = $('neuleiste').hidden = false;
    keptBefore = true;
  });
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(function () {
    window.pendelbild.serviceWorker = true;
  }, function () { /* the page works without it */ });
}
