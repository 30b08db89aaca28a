// Walks Tallisk's site in WebKit, Safari's engine: Debian's WebKitGTK
// MiniBrowser, driven by WebKitWebDriver over W3C WebDriver on the display
// it is given (DISPLAY), waiting on the page's state, never on time:
//   node walk-webkit.mjs URL SCREENSHOT_DIR
// WebDriver offers no request interception, clipboard or scripts run before
// the page's own, so this is the main path of walk.mjs, read from the page:
// 1. the page is titled "Tallisk 3.1"; the splash shows alone, centred;
// 2. the first key, with no click before it, closes the splash, and the main
//    window shows at its own size, centred;
// 3. the course 3 A typed in by keys alone and Calculate put the result, with
//    its totals, in the page's live region;
// 4. Exit shows the farewell box, Return closes it and the page says the
//    program ended.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { centred, controlCentreIn, qtWindowBoxes, resultSentence, sameBox } from './page-state.mjs';

const [url, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const waitLimit = 60000;
const key = { tab: '\uE004', enter: '\uE007' };

function step(text) { console.log(`webkit: ${text}`); }
function fail(text) { throw new Error(`webkit: ${text}`); }

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer().once('error', reject).listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One WebDriver session: its commands as plain HTTP requests.
class Session {
  static async start() {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'inherit', 'inherit'] });
    const base = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + waitLimit;
    for (;;) {
      const ready = await fetch(`${base}/status`).then(r => r.json()).then(j => j.value.ready).catch(() => false);
      if (ready) break;
      if (Date.now() > deadline) fail('WebKitWebDriver did not answer');
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    const session = new Session(driver, base);
    // With no browser named, WebKitWebDriver starts WebKitGTK's MiniBrowser.
    const created = await session.command('POST', '/session', { capabilities: {} });
    session.path = `/session/${created.sessionId}`;
    step(`WebKitGTK ${created.capabilities.browserVersion}`);
    return session;
  }

  constructor(driver, base) {
    this.driver = driver;
    this.base = base;
    this.path = '';
  }

  async command(method, where, body) {
    const response = await fetch(this.base + where, {
      method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body) });
    const { value } = await response.json();
    if (value && value.error) fail(`${method} ${where}: ${value.error}: ${value.message}`);
    return value;
  }

  // Runs a function in the page with the given arguments; its result.
  evaluate(fn, ...args) {
    return this.command('POST', `${this.path}/execute/sync`, { script: `return (${fn}).apply(null, arguments);`, args });
  }

  keys(...values) {
    const actions = values.flatMap(value => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
    return this.command('POST', `${this.path}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  click({ x, y }) {
    return this.command('POST', `${this.path}/actions`, { actions: [{ type: 'pointer', id: 'mouse',
      parameters: { pointerType: 'mouse' }, actions: [
        { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y) },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
  }

  // The page's picture once it has drawn two more frames, so that it shows
  // what the page has just been told.
  async screenshot(name) {
    await this.command('POST', `${this.path}/execute/async`, {
      script: 'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));', args: [] });
    const png = await this.command('GET', `${this.path}/screenshot`);
    fs.writeFileSync(path.join(shots, `webkit-${name}.png`), Buffer.from(png, 'base64'));
  }

  async end() {
    if (this.path) await this.command('DELETE', this.path).catch(() => {});
    this.driver.kill();
  }
}

// Polls the page until test(value) holds.
async function waitFor(session, read, test, what) {
  const deadline = Date.now() + waitLimit;
  for (;;) {
    const value = await read(session);
    if (test(value)) return value;
    if (Date.now() > deadline) fail(`${what}: found ${JSON.stringify(value)}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

const waitForWindows = (session, test, what) => waitFor(session, s => s.evaluate(qtWindowBoxes), test, what);

async function walk(session) {
  await session.command('POST', `${session.path}/window/rect`, { width: 1024, height: 768 });
  await session.command('POST', `${session.path}/url`, { url });
  const title = await session.command('GET', `${session.path}/title`);
  if (title !== 'Tallisk 3.1') fail(`the title is "${title}"`);
  const area = await session.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const splash = await waitForWindows(session, w => w.length === 1, 'the splash');
  if (!centred(splash[0], area)) fail(`the splash is not centred in ${JSON.stringify(area)}: ${JSON.stringify(splash[0])}`);
  await session.screenshot('splash');
  step(`the page is titled "${title}"; the splash shows alone, centred (${splash[0].width} x ${splash[0].height})`);

  await session.keys(' ');
  const main = await waitForWindows(session, w => w.length === 1 && !sameBox(w[0], splash[0]) &&
    w[0].width < area.width && w[0].height < area.height, 'the main window at its own size');
  await waitForWindows(session, w => w.length === 1 && centred(w[0], area), 'the main window centred');
  step(`the first key closes the splash; the main window shows at its own size, centred (${main[0].width} x ${main[0].height})`);

  // Credit Hours has the focus; Tab goes on to Letter Grade, then Enter,
  // then Calculate.
  await session.keys('3', key.tab, 'A', key.tab, ' ', key.tab, ' ');
  const said = await waitFor(session, s => s.evaluate(() => document.getElementById('announcement').textContent),
    text => text === resultSentence, 'the result in the page\'s live region');
  await session.screenshot('main-window');
  step(`the course 3 A entered by keys alone and Calculate: the live region says "${said}"`);

  const exit = await waitFor(session, s => s.evaluate(controlCentreIn, 'cmdExit'), c => c !== null, 'Exit in the accessibility mirror');
  await session.click(exit);
  const farewell = await waitForWindows(session, w => w.length === 2, 'the farewell box over the main window');
  await session.screenshot('farewell');
  step(`Exit shows the farewell box (${farewell[0].width} x ${farewell[0].height})`);
  await session.keys(key.enter);
  await waitFor(session, s => s.evaluate(() => !document.getElementById('ended').hidden && !document.getElementById('screen')),
    ended => ended, 'the ended page');
  step('Return closes the farewell; the page shows the program ended');
}

const session = await Session.start();
try {
  await walk(session);
} finally {
  await session.end();
}
