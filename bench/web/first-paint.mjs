// Start-up and size in the browser, against the floor (bench/web): the time
// from navigation to the first paint of the first window (Tallisk's splash,
// the floor's empty main window), each site loaded in a fresh browser context
// with nothing cached, alternately, ROUNDS times in Debian's Chromium; and
// each module's size as a host serves it (gzip, brotli). Prints the medians
// and the ratios to the floor.
//   node first-paint.mjs TALLISK_SITE_URL TALLISK_SITE_DIR FLOOR_SITE_URL FLOOR_SITE_DIR [ROUNDS]
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [tallisk, talliskDir, floor, floorDir, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText) || 7;

// In the page from its first script on: resolves with performance.now() (time
// since navigation) at the first animation frame in which the first Qt
// window's canvas holds a drawn pixel at its centre. The canvas is only
// looked at once Qt has put it in the page, by which time Qt has taken its 2D
// context, so asking for that context changes nothing.
function watchFirstPaint() {
  window.firstPaint = new Promise(resolve => {
    const drawn = canvas => {
      if (!canvas.width || !canvas.height) return false;
      const context = canvas.getContext('2d');
      return context && context.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data[3] !== 0;
    };
    const look = () => {
      const host = document.querySelector('#qt-shadow-container');
      const canvas = host && host.shadowRoot && host.shadowRoot.querySelector('.qt-window canvas');
      if (canvas && drawn(canvas)) resolve(performance.now());
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}

async function firstPaint(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(watchFirstPaint);
    await page.goto(url);
    return await page.evaluate(() => window.firstPaint);
  } finally {
    await context.close();
  }
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];
const bytes = (dir, name) => fs.statSync(path.join(dir, name)).size;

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
const times = { tallisk: [], floor: [] };
try {
  await firstPaint(browser, floor); // a first load, not counted: the browser warms up
  for (let round = 0; round < rounds; round++) {
    times.floor.push(await firstPaint(browser, floor));
    times.tallisk.push(await firstPaint(browser, tallisk));
  }
} finally {
  await browser.close();
}

const row = (what, ours, theirs, unit) =>
  console.log(
    `${what.padEnd(34)} ${ours.toFixed(0).padStart(9)} ${theirs.toFixed(0).padStart(9)} ${unit.padEnd(3)} ${(ours / theirs).toFixed(2)}`,
  );
console.log(
  `${`(Chromium, median of ${rounds})`.padEnd(34)} ${'Tallisk'.padStart(9)} ${'floor'.padStart(9)}     ratio`,
);
row('navigation to first paint', median(times.tallisk), median(times.floor), 'ms');
for (const suffix of ['', '.gz', '.br']) {
  row(
    `module tallisk.wasm${suffix}`,
    bytes(talliskDir, `tallisk.wasm${suffix}`),
    bytes(floorDir, `tallisk.wasm${suffix}`),
    'B',
  );
}
console.log(
  `each round, ms: Tallisk ${times.tallisk.map(t => t.toFixed(0)).join(' ')}; floor ${times.floor.map(t => t.toFixed(0)).join(' ')}`,
);
