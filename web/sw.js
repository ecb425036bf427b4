// Plays offline once loaded: every file of the page is kept in a cache named after the build
// (the id is stamped in when the page is put together). Online, each request still goes to the
// network first, so a new build shows at once; offline the cache answers.
const CACHE = 'knockabout-@KA_BUILD_ID@';
const FILES = ['./', 'index.html', 'knockabout.js', 'knockabout.wasm', 'knockabout.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('knockabout-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});
