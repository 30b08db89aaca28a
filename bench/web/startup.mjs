// Start-up and bytes in the browser, against the floor (bench/web), in
// Debian's Chromium. Each round and each site (Tallisk, the floor) has a
// server of its own (web/serve.py, which counts the bytes it sends) and a
// fresh browser context, in which it is visited three times:
//   cold     a first visit, nothing kept;
//   warm     a second, once the service worker keeps the site;
//   offline  a third, with the server stopped.
// Each visit is made unthrottled and on a typical phone's line and processor
// (9 Mbps down, 100 ms round trip, the processor 4 times slower, 390 x 844).
// Measured from navigation: the first paint of the first window (Tallisk's
// splash, the floor's main window), and for Tallisk the main window ready
// (the splash closed by a key at its first paint, the main window drawn);
// and the bytes the server sent on a first visit (what the worker stores
// included) and on a second. Prints the medians and the ratios to the floor.
//   node startup.mjs SERVE_PY TALLISK_SITE_DIR FLOOR_SITE_DIR [ROUNDS]
import puppeteer from 'puppeteer-core';
import { serveSite } from './serve.mjs';

const [servePy, talliskDir, floorDir, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText) || 5;

const profiles = {
  unthrottled: { viewport: { width: 1024, height: 768 } },
  phone: {
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 },
    network: { offline: false, latency: 100, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 },
    cpu: 4,
  },
};

// In the page from its first script on: window.firstPaint resolves with
// performance.now() (the time since navigation) at the first animation
// frame in which the first Qt window's canvas holds a drawn pixel at its
// centre; window.nextWindow() resolves likewise once a window of another
// size is drawn. A canvas is only looked at once Qt has put it in the page,
// by which time Qt has taken its 2D context, so asking for that context
// changes nothing.
function watchWindows() {
  const drawnWindow = () => {
    const host = document.querySelector('#qt-shadow-container');
    const canvas = host && host.shadowRoot && host.shadowRoot.querySelector('.qt-window canvas');
    if (!canvas || !canvas.width || !canvas.height) return null;
    const context = canvas.getContext('2d');
    if (!context || context.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data[3] === 0) return null;
    return `${canvas.width}x${canvas.height}`;
  };
  const when = test =>
    new Promise(resolve => {
      const look = () => (test(drawnWindow()) ? resolve(performance.now()) : requestAnimationFrame(look));
      requestAnimationFrame(look);
    });
  let first = null;
  window.firstPaint = when(size => size && (first = size));
  window.nextWindow = () => when(size => size && size !== first);
}

// One visit to ADDRESS in CONTEXT on PROFILE: the first paint and, when
// asked, the main window ready after a key at the first paint, in ms. When
// asked to keep the site, the visit ends once its service worker has it.
async function visit(context, address, profile, { pastSplash, keep = false }) {
  const page = await context.newPage();
  try {
    await page.setViewport(profile.viewport);
    const session = await page.createCDPSession();
    if (profile.network) {
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', profile.network);
    }
    if (profile.cpu) await session.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
    await page.evaluateOnNewDocument(watchWindows);
    await page.goto(address);
    const firstPaint = await page.evaluate(() => window.firstPaint);
    let ready = firstPaint;
    if (pastSplash) {
      const next = page.evaluate(() => window.nextWindow());
      await page.keyboard.press(' ');
      ready = await next;
    }
    if (keep) await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    return { firstPaint, ready };
  } finally {
    await page.close();
  }
}

// A round for one site on one profile: cold, warm and offline visits, and
// the bytes sent for the first and the second.
async function round(browser, dir, profile, pastSplash) {
  const server = await serveSite(servePy, dir);
  const context = await browser.createBrowserContext();
  try {
    // What the worker stores is part of a first visit.
    const cold = await visit(context, server.address, profile, { pastSplash, keep: true });
    const firstBytes = server.sent();
    const warm = await visit(context, server.address, profile, { pastSplash });
    const secondBytes = server.sent() - firstBytes;
    await server.stop();
    const offline = await visit(context, server.address, profile, { pastSplash });
    return { cold, warm, offline, firstBytes, secondBytes };
  } finally {
    await server.stop();
    await context.close();
  }
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    '--disable-sync',
  ],
});
const results = {};
try {
  await round(browser, floorDir, profiles.unthrottled, false); // not counted: the browser warms up
  for (let r = 0; r < rounds; r++) {
    for (const [name, profile] of Object.entries(profiles)) {
      for (const [site, dir, pastSplash] of [
        ['floor', floorDir, false],
        ['tallisk', talliskDir, true],
      ]) {
        const key = `${site} ${name}`;
        (results[key] ||= []).push(await round(browser, dir, profile, pastSplash));
      }
    }
  }
} finally {
  await browser.close();
}

const of = (key, pick) => median(results[key].map(pick));
const row = (what, ours, theirs, unit) =>
  console.log(
    `${what.padEnd(40)} ${ours.toFixed(0).padStart(9)} ${theirs.toFixed(0).padStart(9)} ${unit.padEnd(3)} ${(ours / theirs).toFixed(2)}`,
  );
console.log(
  `${`(Chromium, median of ${rounds})`.padEnd(40)} ${'Tallisk'.padStart(9)} ${'floor'.padStart(9)}     ratio`,
);
for (const name of Object.keys(profiles)) {
  const both = pick => [of(`tallisk ${name}`, pick), of(`floor ${name}`, pick)];
  for (const start of ['cold', 'warm', 'offline']) {
    row(`${name}, ${start}: first paint`, ...both(r => r[start].firstPaint), 'ms');
    row(`${name}, ${start}: main window ready`, ...both(r => r[start].ready), 'ms');
  }
}
const bytes = pick => [of('tallisk unthrottled', pick), of('floor unthrottled', pick)];
row('bytes sent, first visit', ...bytes(r => r.firstBytes), 'B');
row('bytes sent, second visit', ...bytes(r => r.secondBytes), 'B');
