// Walks Tallisk's site in WebKit, Safari's engine: Debian's WebKitGTK
// MiniBrowser, driven by WebKitWebDriver over W3C WebDriver on the display
// it is given (DISPLAY), waiting on the page's state, never on time:
//   node walk-webkit.mjs URL SCREENSHOT_DIR
// WebDriver offers no request interception, clipboard or scripts run before
// the page's own, so this is the path of walk.mjs that the page shows:
// 1. the page is titled "Tallisk 3.1"; the splash shows alone, centred, its
//    title said once within the program;
// 2. the first key, with no click before it, closes the splash and goes no
//    further, and the main window shows at its own size, centred, its title
//    the page's alone; the empty columns are empty lists;
// 3. three courses, a refused one, Clear Values, an earlier GPA and
//    Calculate (student.mjs), every step heard in the page's live region;
//    a key typed into the read-only GPA box, reached by a click, Tab and
//    Shift+Tab, changes nothing, and WebKit is asked whether it still names
//    Shift+Tab's key "Unidentified" (the canary of the page's answer);
// 4. F1 opens the instructions as plain text, in a tab or on the page, and
//    once back, the keys reach the program and the GPA box still refuses them;
// 5. File > New; from Credit Hours the keys reach it after each way through
//    the menus, a message box and a click on the grey page (student.mjs);
//    Exit shows the farewell box, its title said once, Return closes it and
//    the page says the program ended;
// 6. loaded again in a window narrower than the program, drawn smaller to
//    fit, a click on Start closes the splash; the main window is whole,
//    centred and sharp, Qt's input lies over Credit Hours clicked, and
//    clicks enter 3 A and Calculate gives its GPA.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { canvasesShown, centred, describeFit, qtWindowBoxes, sameBox, sharp } from './page-state.mjs';
import {
  checkEmptyColumns,
  checkInputOverControl,
  checkKeyboardKept,
  checkReadOnlyBoxes,
  checkSplashKeyStopped,
  checkTitlesSaid,
  checkTypingRefused,
  clickControl,
  enterCoursesAndCalculate,
  enterOneCourseAndCalculate,
  heard,
  exitToEndedPage,
  startOver,
  waitForWindows,
  waitLimit,
  waitUntil,
} from './student.mjs';

const [url, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
// WebDriver's codes for the named keys the walk presses.
const keyCodes = {
  Tab: '\uE004',
  Enter: '\uE007',
  Escape: '\uE00C',
  ArrowRight: '\uE014',
  Backspace: '\uE003',
  F1: '\uE031',
  ' ': ' ',
};
const altCode = '\uE00A';
const shiftCode = '\uE008';

function step(text) {
  console.log(`webkit: ${text}`);
}
function fail(text) {
  throw new Error(`webkit: ${text}`);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net
      .createServer()
      .once('error', reject)
      .listen(0, '127.0.0.1', () => {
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
      const ready = await fetch(`${base}/status`)
        .then(r => r.json())
        .then(j => j.value.ready)
        .catch(() => false);
      if (ready) break;
      if (Date.now() > deadline) fail('WebKitWebDriver did not answer');
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    const session = new Session(driver, base);
    // With no browser named, WebKitWebDriver starts WebKitGTK's MiniBrowser.
    const created = await session.command('POST', '/session', { capabilities: {} });
    session.path = `/session/${created.sessionId}`;
    session.version = created.capabilities.browserVersion;
    step(`WebKitGTK ${session.version}`);
    return session;
  }

  constructor(driver, base) {
    this.driver = driver;
    this.base = base;
    this.path = '';
    // WebDriver reads no accessibility tree.
    this.tree = null;
  }

  async command(method, where, body) {
    const response = await fetch(this.base + where, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) fail(`${method} ${where}: ${value.error}: ${value.message}`);
    return value;
  }

  // Runs a function in the page with the given arguments; its result.
  evaluate(fn, ...args) {
    return this.command('POST', `${this.path}/execute/sync`, {
      script: `return (${fn}).apply(null, arguments);`,
      args,
    });
  }

  keyActions(actions) {
    return this.command('POST', `${this.path}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  // The verbs student.mjs walks with.
  type(text) {
    return this.keyActions(
      [...text].flatMap(value => [
        { type: 'keyDown', value },
        { type: 'keyUp', value },
      ]),
    );
  }

  press(key) {
    return this.type(keyCodes[key]);
  }

  // A key with a modifier held down.
  pressWith(modifier, value) {
    return this.keyActions([
      { type: 'keyDown', value: modifier },
      { type: 'keyDown', value },
      { type: 'keyUp', value },
      { type: 'keyUp', value: modifier },
    ]);
  }

  pressWithAlt(letter) {
    return this.pressWith(altCode, letter);
  }

  pressWithShift(key) {
    return this.pressWith(shiftCode, keyCodes[key]);
  }

  // A twentieth of a second: WebDriver has no way to wait for a frame.
  nextTurn() {
    return new Promise(resolve => setTimeout(resolve, 50));
  }

  step(text) {
    step(text);
  }

  fail(text) {
    fail(text);
  }

  click({ x, y }) {
    return this.command('POST', `${this.path}/actions`, {
      actions: [
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y) },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
          ],
        },
      ],
    });
  }

  // The page's picture once it has drawn two more frames, so that it shows
  // what the page has just been told.
  async screenshot(name) {
    await this.command('POST', `${this.path}/execute/async`, {
      script: 'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));',
      args: [],
    });
    const png = await this.command('GET', `${this.path}/screenshot`);
    fs.writeFileSync(path.join(shots, `webkit-${name}.png`), Buffer.from(png, 'base64'));
  }

  async end() {
    if (this.path) await this.command('DELETE', this.path).catch(() => {});
    this.driver.kill();
  }
}

// F1 opens the instructions as plain text: in a window of its own, which
// WebDriver lists, or in the page's own view.
async function checkHelp(session) {
  const handles = () => session.command('GET', `${session.path}/window/handles`);
  const [ours] = await handles();
  await session.press('F1');
  const opened = await waitUntil(
    session,
    async s => ({
      tab: (await handles()).find(h => h !== ours),
      inPage: await s.evaluate(() => !document.getElementById('document').hidden),
    }),
    o => o.tab || o.inPage,
    'the instructions in a tab or on the page',
  );
  let text;
  if (opened.tab) {
    await session.command('POST', `${session.path}/window`, { handle: opened.tab });
    text = await session.evaluate(() => document.body.innerText);
    await session.command('DELETE', `${session.path}/window`);
    await session.command('POST', `${session.path}/window`, { handle: ours });
  } else {
    text = await session.evaluate(() => document.getElementById('document-text').textContent);
    await session.evaluate(() => document.getElementById('document-close').click());
  }
  const served = await session.command('POST', `${session.path}/execute/async`, {
    script: 'fetch("Instructions.txt").then(r => r.text()).then(arguments[0]);',
    args: [],
  });
  const expected = served
    .split(/\r?\n/)
    .find(line => line.trim())
    .trim();
  if (!text.includes(expected)) fail(`the help document reads "${text.slice(0, 80)}"`);
  step(`F1 opens the instructions as plain text in ${opened.tab ? 'a new tab' : 'the page'}`);
}

async function openSite(session) {
  await session.command('POST', `${session.path}/url`, { url });
  const area = await session.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const splash = await waitForWindows(session, w => w.length === 1, 'the splash');
  if (!centred(splash[0], area))
    fail(`the splash is not centred in ${JSON.stringify(area)}: ${JSON.stringify(splash[0])}`);
  return { area, splash: splash[0] };
}

// The canary of the page's answer to WebKitGTK's Shift+Tab (web/page.js,
// nameUnnamedTab), asked of WebKit as platform/canary_test asks stock Qt:
// the page stops a Tab key named "Unidentified" and gives the same key,
// named Tab, in its place, which a listener after the page's sees as an
// untrusted Tab; a Shift+Tab WebKit names right itself arrives trusted.
// Watched from before the walk's Shift+Tabs, asked after them: still needed
// while a Shift+Tab was renamed, and "can go" (a failure, as the desktop's
// canary fails) once every one came named Tab.
function watchShiftTabs(session) {
  return session.evaluate(() => {
    window.shiftTabsSeen = { named: 0, renamed: 0 };
    window.addEventListener(
      'keydown',
      event => {
        if (event.key === 'Tab' && event.shiftKey) window.shiftTabsSeen[event.isTrusted ? 'named' : 'renamed'] += 1;
      },
      true,
    );
  });
}

async function askShiftTabName(session, version) {
  const { named, renamed } = await session.evaluate(() => window.shiftTabsSeen);
  const canary = `[canary] web/page.js nameUnnamedTab (Shift+Tab "Unidentified") on WebKitGTK ${version}`;
  if (renamed > 0) return step(`${canary}: still needed: ${renamed} Shift+Tab renamed, ${named} named Tab by WebKit`);
  if (named > 0) fail(`${canary}: can go: WebKit named all ${named} Shift+Tab keys Tab itself`);
  fail(`${canary}: no Shift+Tab reached the page`);
}

async function walk(session) {
  await session.command('POST', `${session.path}/window/rect`, { width: 1024, height: 768 });
  const { area, splash } = await openSite(session);
  const title = await session.command('GET', `${session.path}/title`);
  if (title !== 'Tallisk 3.1') fail(`the title is "${title}"`);
  await session.screenshot('splash');
  step(`the page is titled "${title}"; the splash shows alone, centred (${splash.width} x ${splash.height})`);
  await checkTitlesSaid(session, 'splash');

  await session.press(' ');
  const main = await waitForWindows(
    session,
    w => w.length === 1 && !sameBox(w[0], splash) && w[0].width < area.width && w[0].height < area.height,
    'the main window at its own size',
  );
  await waitForWindows(session, w => w.length === 1 && centred(w[0], area), 'the main window centred');
  step(
    `the first key closes the splash; the main window shows at its own size, centred (${main[0].width} x ${main[0].height})`,
  );
  await checkTitlesSaid(session, 'main window');
  await checkSplashKeyStopped(session);
  await checkEmptyColumns(session);

  await enterCoursesAndCalculate(session);
  await watchShiftTabs(session);
  await checkReadOnlyBoxes(session);
  await askShiftTabName(session, session.version);
  await session.screenshot('main-window');
  // With the focus in the GPA box, so that the box is tried once the
  // program's tab is back.
  await clickControl(session, 'txtGPA');
  await checkHelp(session);
  await checkTypingRefused(session, 'txtGPA', 'after the instructions closed');
  await startOver(session);
  // From Credit Hours, every way through the menus and a message box.
  await clickControl(session, 'txtCH');
  await checkKeyboardKept(session);
  await exitToEndedPage(session);

  // Again, in a window narrower than the program, which the page draws
  // smaller to fit: a click on the splash's Start button, 334, 170 of its own
  // pixels into it, closes it, and the main window is whole, centred and
  // sharp.
  await session.command('POST', `${session.path}/window/rect`, { width: 390, height: 700 });
  const again = await openSite(session);
  const { scale } = again.splash;
  await session.click({ x: again.splash.x + 334 * scale, y: again.splash.y + 170 * scale });
  const { windows, shown } = await waitUntil(
    session,
    async s => ({ windows: await s.evaluate(qtWindowBoxes), shown: await s.evaluate(canvasesShown) }),
    found =>
      found.windows.length === 1 &&
      !sameBox(found.windows[0], again.splash) &&
      centred(found.windows[0], again.area) &&
      found.windows[0].width <= again.area.width &&
      found.windows[0].height <= again.area.height &&
      sharp(found.shown),
    'the main window whole, centred and sharp in a narrow window',
  );
  const placed = await checkInputOverControl(session, 'txtCH');
  await enterOneCourseAndCalculate(session);
  await session.screenshot('narrow');
  step(
    `loaded again in a ${again.area.width} x ${again.area.height} page, drawn at ${scale.toFixed(2)}, a click on Start closes the splash (${describeFit(windows[0], shown)}); ${placed}; and clicks on the boxes, Enter and Calculate give "${heard.oneCourseResult}"`,
  );
}

const session = await Session.start();
try {
  await walk(session);
} finally {
  await session.end();
}
