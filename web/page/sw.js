// Quib's service worker: keeps every file of this version of the game so that it starts
// without a connection, and takes a new version when the server has one (this file changes
// with every build, which makes the browser install the new worker).
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'quib-' + BUILD;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quib-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// This version's files come from its cache; anything else from the network.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req))));
});
