// Keeps every file of the app, so that it starts with no network. A new
// version of the app replaces the kept files when it is installed.
const version = 'pendelbild-1';
const files = ['./', './index.html', './pendelbild.html', './manifest.webmanifest',
               './pendelbild-192.png', './pendelbild-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== version).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Kept files first; the network only for what is not kept.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
    .then((kept) => kept || fetch(event.request)));
});
