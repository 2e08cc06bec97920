// Keeps every file of the page in the browser's cache on the first visit, so that the game plays
// without a network afterwards. The list and the cache's name are written at build time
// (web/write_service_worker.cmake); a new build's name makes the worker fetch it whole, once.
const CACHE = 'keyhole-hours-@KH_CACHE_VERSION@';
const FILES = [
  './',
  /* @KH_CACHED_FILES@ */
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// The caches of older builds go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('keyhole-hours-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the query string, which only picks what the page runs, is
// not part of a file's name); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
