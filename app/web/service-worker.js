// Keeps a copy of the game so that it starts without a network after one visit. The network
// comes first, so a new build reaches the player as soon as it can; the copy answers offline.
const CACHE = 'archery-runner';
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'archery-runner.js', 'archery-runner.wasm',
               'archery-runner.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (offline) {
      const kept = await cache.match(request, {ignoreSearch: true});
      if (kept) return kept;
      throw offline;
    }
  })());
});
