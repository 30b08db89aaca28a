// Keeps the whole site, so that a page opened once starts again with no
// connection. Filled in by make-site.cmake with the site's version and files.
//
// Files whose address carries their content's version (?v=) never change:
// they come from the store, and from the network only if missing there. All
// else (the page, the documents, the icons, the manifest) comes from the
// network when it answers, so that a new version's page is taken at once; it
// names its own script and module by version, so a new page never runs an old
// module nor an old page a new one. A new version's worker stores the new
// files beside the old and takes over once no page of the old one is open.
// Nothing else is stored.
'use strict';

const version = 'tallisk-@SITE_VERSION@';
const files = '@SITE_FILES@'.split(' ');

self.addEventListener('install', event => {
  event.waitUntil(caches.open(version).then(store => store.addAll(files)));
});

self.addEventListener('activate', event => {
  event.waitUntil(
    caches.keys().then(names => Promise.all(names.filter(name => name !== version).map(name => caches.delete(name)))),
  );
});

// From this version's store only: a page never meets another version's files.
const stored = request => caches.open(version).then(store => store.match(request));

self.addEventListener('fetch', event => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.searchParams.has('v')) {
    event.respondWith(stored(event.request).then(found => found || fetch(event.request)));
  } else {
    event.respondWith(
      fetch(event.request).catch(() =>
        stored(event.request).then(found => found || Promise.reject(new Error(`offline: ${url.pathname}`))),
      ),
    );
  }
});
