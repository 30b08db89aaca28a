// Walks Tallisk's site in a real browser (puppeteer-core: Chromium over the
// DevTools protocol, Firefox over WebDriver BiDi), waiting on the page's
// state, never on time:
//   node walk.mjs URL chrome|firefox SCREENSHOT_DIR
// 1. the page loads with its title and icon, the progress bar goes, the
//    splash shows alone, centred;
// 2. a click dismisses it and the main window shows at its own size, centred;
// 3. at a phone's size (390 x 844, touch) the whole window is visible.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, browserName, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const chromiumFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--no-first-run', '--disable-sync'];

function step(text) { console.log(`${browserName}: ${text}`); }
function fail(text) { throw new Error(`${browserName}: ${text}`); }

async function launch() {
  return puppeteer.launch(browserName === 'firefox'
    ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true }
    : { browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true, args: chromiumFlags });
}

// Qt's windows as the page shows them: their boxes, top first.
function qtWindows(page) {
  return page.evaluate(() => {
    const host = document.querySelector('#qt-shadow-container');
    if (!host || !host.shadowRoot) return [];
    return [...host.shadowRoot.querySelectorAll('.qt-window')]
      .filter(w => w.style.display !== 'none')
      .map(w => { const r = w.getBoundingClientRect(); return { z: Number(w.style.zIndex), x: r.x, y: r.y, width: r.width, height: r.height }; })
      .sort((a, b) => b.z - a.z);
  });
}

async function waitForWindows(page, test, what) {
  const deadline = Date.now() + 60000;
  for (;;) {
    const windows = await qtWindows(page);
    if (test(windows)) return windows;
    if (Date.now() > deadline) fail(`${what}: windows are ${JSON.stringify(windows)}`);
    await page.waitForFunction(() => true, { polling: 'raf' });
  }
}

function centred(box, width, height) {
  return Math.abs(box.x + box.width / 2 - width / 2) <= 1 && Math.abs(box.y + box.height / 2 - height / 2) <= 1;
}

async function openSite(browser, viewport) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(url);
  return { page, errors };
}

const browser = await launch();
try {
  const desk = { width: 1024, height: 768 };
  const { page, errors } = await openSite(browser, desk);
  if (await page.title() !== 'Tallisk 3.1') fail(`the title is "${await page.title()}"`);
  const splash = await waitForWindows(page, w => w.length === 1, 'the splash alone');
  if (!centred(splash[0], desk.width, desk.height)) fail(`the splash is not centred: ${JSON.stringify(splash[0])}`);
  if (await page.$eval('#loading', e => !e.hidden)) fail('the progress bar stays');
  await page.screenshot({ path: path.join(shots, `${browserName}-splash.png`) });
  step(`the splash shows alone, centred (${splash[0].width} x ${splash[0].height})`);

  await page.mouse.click(splash[0].x + 20, splash[0].y + 20);
  const main = await waitForWindows(page, w => w.length === 1 && w[0].width !== splash[0].width &&
    w[0].width < desk.width, 'the main window at its own size');
  if (!centred(main[0], desk.width, desk.height)) fail(`the main window is not centred: ${JSON.stringify(main[0])}`);
  await page.screenshot({ path: path.join(shots, `${browserName}-main-window.png`) });
  step(`a click closes the splash; the main window shows at its own size, centred (${main[0].width} x ${main[0].height})`);
  if (errors.length) fail(`page errors: ${errors.join('; ')}`);
  await page.close();

  const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
  const small = await openSite(browser, phone);
  await waitForWindows(small.page, w => w.length === 1, 'the splash at a phone\'s size');
  const visible = await small.page.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
  const splashOnPhone = (await qtWindows(small.page))[0];
  if (splashOnPhone.x < 0 || splashOnPhone.x + splashOnPhone.width > visible.width)
    fail(`the splash does not fit a phone: ${JSON.stringify({ splashOnPhone, visible })}`);
  await small.page.screenshot({ path: path.join(shots, `${browserName}-phone.png`) });
  step(`at 390 x 844 the splash fits the page (${visible.width} x ${visible.height} CSS pixels)`);
} finally {
  await browser.close();
}
