// The offline copy: the whole site of one version, with the asset parts of the page's image set, in
// one cache, served cache first. A new version (the page registers sw.js?v=VERSION&set=SET from
// site.json) caches its own files while the old one still serves the open tabs, takes over when
// they are closed, and then deletes the old cache.
'use strict';
const params = new URL(self.location.href).searchParams;
const version = params.get('v') || 'unversioned';
const imageSet = params.get('set') || '1'; // the page's image set: only its parts are kept
const cacheName = `pizza-kitchen-${version}-${imageSet}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const site = await (await fetch('site.json', { cache: 'no-cache' })).json();
    const cache = await caches.open(cacheName);
    const parts = site.sets[imageSet] || site.sets['1'];
    await cache.addAll(['./', 'site.json', ...site.files, ...parts.flatMap((p) => [p.js, p.data])]);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('pizza-kitchen-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim(); // the first visit is served offline from now on, not only after a reload
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The version file from the network when there is one: that is how a new version is noticed.
  if (url.pathname.endsWith('/site.json')) {
    event.respondWith(fetch(event.request).catch(() => caches.match(event.request, { cacheName })));
    return;
  }
  event.respondWith((async () => {
    const cached = await caches.match(event.request, { cacheName, ignoreSearch: true });
    return cached || fetch(event.request);
  })());
});
