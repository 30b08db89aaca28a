// Walks Tallisk's site in a real browser (puppeteer-core: Chromium over the
// DevTools protocol, Firefox over WebDriver BiDi), waiting on the page's
// state, never on time:
//   node walk.mjs URL chrome|firefox SCREENSHOT_DIR SITE_DIR NEXT_SITE_DIR SERVE_PY
// 1. the page loads with its title and icon (in Chromium, installable: the
//    manifest and Chromium's own check), the progress bar, with the page's
//    focus, fills and goes, the splash shows alone, centred, its title said
//    once within the program (in the page and in Chromium's tree: the
//    dialog's name);
// 2. the first key, with no click before it, closes the splash, and the main
//    window shows at its own size, centred, its title the page's alone, and
//    stays centred, whole and sharp as the page is made narrower and wider,
//    its pixel ratio alone changed and zoomed; the key was not typed into
//    Credit Hours; the empty columns are empty lists (student.mjs);
// 3. the three courses, a refused one, Clear Values, the earlier GPA and
//    Calculate of testing/scenario.json (student.mjs): its GPA in the box, and
//    every step, the result with its totals, in the page's live region; a key
//    typed into the read-only GPA box, reached by a click, Tab and Shift+Tab
//    round from Credit Hours, changes nothing; Tab after Tab round the
//    window, the focused element (and Chromium's focused node) is the focused
//    control as the program describes it; a box's mirror element focused as a
//    screen reader does takes what is typed; in Chromium's tree no unnamed
//    focusable node, no label as a field, the menu items in their bar with
//    their keys, the title once;
// 4. F1 opens the instructions and Help, Enter the read-me as plain text, in
//    a tab or on the page; with the first tab closed and after switching back
//    from the second, the keys reach the program and the GPA box still
//    refuses them;
// 5. File > New, then Exit shows the farewell once, an alert named by its
//    title once, then the page says the program ended;
// 6. a second run: a click closes the splash; drawn smaller, Qt's input
//    lies over Credit Hours clicked; the keys reach Credit Hours after each
//    way through the menus and message boxes (student.mjs); with the
//    instructions missing from the site, F1 shows a message box (its title
//    said once; in Chromium's tree an alert with its message, its OK
//    focused) and no tab, and once it closes the GPA box still refuses keys;
//    a third: with the module's download dropped, the page says so and
//    trying again starts it;
// 7. at a phone's size (390 x 844, touch) the whole splash is visible, a tap
//    on its frame's bare background closes it, the whole main window is
//    visible, each box tapped has Qt's input over it and asks the phone for
//    its keyboard (digits or capitals), and taps enter a course and
//    Calculate gives its GPA;
// 8. on a server of its own (SERVE_PY serving SITE_DIR), a second visit
//    takes at most 100 kB from the server; once the server serves the next
//    build (NEXT_SITE_DIR, another module), a visit runs it while the page
//    still open runs on with its own; and with the server stopped a visit
//    starts and calculates 4.000.
// Chromium runs with WebGL turned off: the program draws on a 2D canvas and
// needs none.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { canvasesShown, centred, describeFit, mirroredControl, qtWindowBoxes, sameBox, sharp } from './page-state.mjs';
import { serveSite } from './serve.mjs';
import {
  checkEmptyColumns,
  checkInputOverControl,
  checkKeyboardKept,
  checkReadOnlyBoxes,
  checkSplashKeyStopped,
  checkTitlesSaid,
  checkTypingRefused,
  clickControl,
  columnRows,
  enterCoursesAndCalculate,
  enterOneCourseAndCalculate,
  exitToEndedPage,
  heard,
  scenario,
  startOver,
  waitForWindows,
  waitLimit,
  waitUntil,
} from './student.mjs';

const [url, browserName, shots, site, nextSite, serveScript] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-webgl',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-sync',
];

function step(text) {
  console.log(`${browserName}: ${text}`);
}
function fail(text) {
  throw new Error(`${browserName}: ${text}`);
}

// Given a display (DISPLAY, e.g. Xvfb's), Firefox runs there, as on a desk.
async function launch() {
  return puppeteer.launch(
    browserName === 'firefox'
      ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: !process.env.DISPLAY }
      : { browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true, args: chromiumFlags },
  );
}

// The verbs student.mjs walks with, for one page; on a touch screen a click
// is a tap.
function driverFor(page, { touch = false } = {}) {
  return {
    page,
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    type: text => page.keyboard.type(text),
    press: key => page.keyboard.press(key),
    async pressWithAlt(letter) {
      await page.keyboard.down('Alt');
      await page.keyboard.press(`Key${letter.toUpperCase()}`);
      await page.keyboard.up('Alt');
    },
    async pressWithShift(key) {
      await page.keyboard.down('Shift');
      await page.keyboard.press(key);
      await page.keyboard.up('Shift');
    },
    click: ({ x, y }) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
    // The page's next animation frame.
    nextTurn: () => page.waitForFunction(() => true, { polling: 'raf' }),
    screenshot: name => page.screenshot({ path: path.join(shots, `${browserName}-${name}.png`) }),
    tree: browserName === 'chrome' ? () => treeNodes(page) : null,
    step,
    fail,
  };
}

// The page's record of its progress bar, kept from the start: whether it
// showed, with the page's focus, and how far it filled.
function watchProgress() {
  document.addEventListener('DOMContentLoaded', () => {
    const bar = document.getElementById('progress');
    window.progressSeen = { shown: false, focused: false, most: 0 };
    const note = () => {
      if (!document.getElementById('loading').hidden) window.progressSeen.shown = true;
      if (document.activeElement === bar) window.progressSeen.focused = true;
      if (bar.hasAttribute('value')) window.progressSeen.most = Math.max(window.progressSeen.most, bar.value);
    };
    new MutationObserver(note).observe(document.body, { attributes: true, subtree: true });
    note();
  });
}

// Page errors that are no fault: Firefox refuses Qt's asynchronous
// clipboard write for a copy the program also hands over through the copy
// event, which serves; and in some runs, once the main window shows, Qt 6.8's clipboard asks the
// browser for its clipboard permissions and its handler of the answer reads
// a value that is no string as one (a build linked with --profiling-funcs
// names the function: Qt's checkPermission), which throws inside that
// promise's callback and nowhere else. The last is matched by its message
// alone, which a release build's stack cannot narrow.
const harmless = [/^NotAllowedError: Clipboard write is not allowed/, /^Cannot pass non-string to std::string$/];

// Each walk is a first visit: the first in the browser's own context (a
// site can be installed only from there), each later one in a fresh context,
// so that no worker or cache of an earlier walk serves it. Given
// refuse(path), a request it names 'missing' is answered 404 and one it
// names 'dropped' fails as on a lost connection.
let opened = false;
async function openSite(browser, viewport, refuse = null) {
  const context = opened ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  opened = true;
  const page = await context.newPage();
  if (refuse) {
    await page.setRequestInterception(true);
    page.on('request', request => {
      const how = refuse(new URL(request.url()).pathname);
      if (how === 'missing') request.respond({ status: 404, contentType: 'text/plain', body: 'not here' });
      else if (how === 'dropped') request.abort('connectionreset');
      else request.continue();
    });
  }
  // Chromium lets the walk read back what the program copies.
  if (browserName === 'chrome') {
    await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
  }
  const errors = [];
  page.on('pageerror', error => {
    const text = String((error && error.message) || error);
    if (!harmless.some(pattern => pattern.test(text))) errors.push(text);
  });
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(watchProgress);
  await page.goto(url);
  return { page, errors };
}

async function checkPageAndIcon(page) {
  if ((await page.title()) !== 'Tallisk 3.1') fail(`the title is "${await page.title()}"`);
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="icon"]');
    if (!link) return null;
    const response = await fetch(link.href);
    const bytes = new Uint8Array(await response.arrayBuffer());
    return { type: response.headers.get('content-type'), signature: String.fromCharCode(...bytes.slice(1, 4)) };
  });
  if (!icon || icon.type !== 'image/png' || icon.signature !== 'PNG') fail(`the icon is ${JSON.stringify(icon)}`);
}

// A phone can keep Tallisk on its home screen: the manifest names it, with
// the program's icon at 192 and 512 pixels and the maroon theme, and
// Chromium's own installability check finds nothing wanting.
async function checkInstallable(page) {
  const session = await page.createCDPSession();
  const { errors, data } = await session.send('Page.getAppManifest');
  if (errors.length || !data) fail(`the manifest: ${JSON.stringify(errors)}`);
  const manifest = JSON.parse(data);
  const sizes = manifest.icons.map(icon => icon.sizes).join(' ');
  if (manifest.name !== 'Tallisk' || manifest.display !== 'standalone' || manifest.theme_color !== '#800000') {
    fail(`the manifest reads ${data}`);
  }
  if (sizes !== '192x192 512x512') fail(`the manifest's icons are ${sizes}`);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
  await session.detach();
  step('installable: the manifest names Tallisk, its icons at 192 and 512 px, and Chromium finds nothing wanting');
}

// Places in the splash, in its own pixels from its top left corner, drawn
// at its scale (Qt's mirror has no element for the button, and none for the
// frame): the Start button, and the frame's bare background, 6 pixels inside
// its corner, where no words or picture lie.
const inSplash = (splash, x, y) => ({ x: splash.x + x * splash.scale, y: splash.y + y * splash.scale });
const startButtonOf = splash => inSplash(splash, 334, 170);
const bareFrameOf = splash => inSplash(splash, 16, 16);

async function walkDesk(browser) {
  const desk = { width: 1024, height: 768 };
  const { page, errors } = await openSite(browser, desk);
  const driver = driverFor(page);
  await checkPageAndIcon(page);
  step('the page is titled "Tallisk 3.1", with the program\'s icon');
  if (browserName === 'chrome') await checkInstallable(page);

  const splash = await waitForWindows(driver, w => w.length === 1, 'the splash alone');
  const progress = await page.evaluate(() => window.progressSeen);
  if (!progress.shown || !progress.focused || progress.most !== 1)
    fail(`the progress bar: ${JSON.stringify(progress)}`);
  if (await page.$eval('#loading', e => !e.hidden)) fail('the progress bar stays');
  if (!centred(splash[0], desk)) fail(`the splash is not centred: ${JSON.stringify(splash[0])}`);
  await driver.screenshot('splash');
  step(
    `the progress bar, with the page's focus, filled and went; the splash shows alone, centred (${splash[0].width} x ${splash[0].height})`,
  );
  await checkTitlesSaid(driver, 'splash');

  // No click first: the page gives the program the keyboard.
  await page.keyboard.press(' ');
  const main = await waitForWindows(
    driver,
    w => w.length === 1 && !sameBox(w[0], splash[0]) && w[0].width < desk.width && w[0].height < desk.height,
    'the main window at its own size',
  );
  await waitForWindows(driver, w => w.length === 1 && centred(w[0], desk), 'the main window centred');
  step(
    `the first key closes the splash; the main window shows at its own size, centred (${main[0].width} x ${main[0].height})`,
  );
  await checkTitlesSaid(driver, 'main window');

  await followResizedPage(driver);
  await checkSplashKeyStopped(driver);
  await checkEmptyColumns(driver);
  // Clicked while the page is zoomed to 200% and the program drawn smaller:
  // each click lands on the control under it.
  await enterCoursesAndCalculate(driver);
  step(`the courses entered by clicks with the page zoomed to 200%, the program drawn to fit`);
  await fitTo(driver, desk);
  await checkReadOnlyBoxes(driver);
  if (browserName === 'chrome') await checkAccessibilityTree(page);
  if (browserName === 'chrome') await checkTreeTidy(page);
  await checkFocusFollowed(driver);
  await checkTypingWhereReaderRests(driver);
  await checkMenuFocused(driver);
  if (browserName === 'chrome') await checkComposedText(driver);
  const gpa = await readGpa(driver, scenario.gpa);
  await driver.screenshot('main-window');
  step(`the GPA box, copied: ${gpa}`);

  await checkHelp(browser, driver);
  await startOver(driver);
  await exitToEndedPage(driver);
  if (errors.length) fail(`page errors: ${errors.join('; ')}`);
  await page.close();
}

const inside = (box, area) =>
  box.x >= area.x - 0.5 &&
  box.y >= area.y - 0.5 &&
  box.x + box.width <= area.x + area.width + 0.5 &&
  box.y + box.height <= area.y + area.height + 0.5;

// The page given a size (and a device pixel ratio), as a browser window is
// resized or zoomed: once count windows show, each whole in the page, the
// top one centred (within a pixel), and every canvas sharp at the ratio.
// What was found, for the report. With reweigh, Chromium is told to weigh
// its media queries anew (reweighMediaQueries).
async function fitTo(driver, size, count = 1, reweigh = false) {
  await driver.page.setViewport(size);
  if (reweigh) await reweighMediaQueries(driver.page);
  const area = { x: 0, y: 0, width: size.width, height: size.height };
  const found = await waitUntil(
    driver,
    async d => ({ windows: await d.evaluate(qtWindowBoxes), shown: await d.evaluate(canvasesShown) }),
    ({ windows, shown }) =>
      windows.length === count &&
      windows.every(w => inside(w, area)) &&
      centred(windows[0], size) &&
      Math.abs(shown.ratio - (size.deviceScaleFactor || 1)) < 0.01 &&
      sharp(shown),
    `${count} window(s) whole, centred and sharp in ${size.width} x ${size.height} at ${size.deviceScaleFactor || 1}`,
  );
  return describeFit(found.windows[0], found.shown);
}

// Chromium's emulated pixel ratio (setViewport's deviceScaleFactor, CDP's
// Emulation.setDeviceMetricsOverride) changes what a resolution media query
// matches, but no query's listener hears of it until the emulated media
// changes: the walk then changes it, to screen and back, which has Chromium
// weigh every query anew, as a real monitor's change does.
async function reweighMediaQueries(page) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', { media: 'screen' });
  await session.send('Emulation.setEmulatedMedia', { media: '' });
  await session.detach();
}

// The page made narrower than the window (drawn smaller to fit) and wider,
// as a browser window is, its pixel ratio alone changed (another monitor),
// and zoomed to 150% and to 200% (the ratio up, the page's CSS pixels
// fewer, at 200% fewer than the window needs): the main window follows,
// centred, whole and sharp each time. The walk goes on at 200%.
async function followResizedPage(driver) {
  const sizes = [
    { width: 390, height: 700, shot: 'narrow' },
    { width: 1280, height: 900 },
    { width: 1280, height: 900, deviceScaleFactor: 2, ratioAlone: true },
    { width: 683, height: 512, deviceScaleFactor: 1.5 },
    { width: 512, height: 384, deviceScaleFactor: 2, shot: 'zoom-200' },
  ];
  for (const { shot, ratioAlone, ...size } of sizes) {
    const fit = await fitTo(driver, size, 1, ratioAlone && browserName === 'chrome');
    step(`${size.width} x ${size.height} at ${size.deviceScaleFactor || 1}: ${fit}`);
    if (shot) await driver.screenshot(shot);
  }
  step('the main window follows the page each time, centred, whole and sharp');
}

// Chromium's own accessibility tree, which a screen reader reads, rather than
// the page's markup: the text boxes with their names and texts, and the
// course columns as lists of their rows.
async function checkAccessibilityTree(page) {
  const nodes = [];
  const visit = node => {
    nodes.push(node);
    for (const child of node.children || []) visit(child);
  };
  // Whole: Chromium leaves a list item's text out of the pruned tree.
  visit(await page.accessibility.snapshot({ interestingOnly: false }));
  const spoken = node => (node.role === 'StaticText' ? node.name : (node.children || []).map(spoken).join(''));
  const boxes = nodes.filter(n => n.role === 'textbox' && n.name).map(n => `${n.name}: "${n.value || ''}"`);
  const gpa = nodes.find(n => n.role === 'textbox' && n.name === 'GPA');
  const column = nodes.find(n => n.role === 'list' && n.name === 'Quality Points');
  const rows = ((column && column.children) || []).filter(n => n.role === 'listitem').map(spoken);
  // The program is an application, so a screen reader passes keys to it
  // rather than browsing the page with them.
  const application = nodes.find(n => n.role === 'application');
  if (!application || application.name !== 'Tallisk')
    fail(`the application in Chromium's tree: ${JSON.stringify(application && application.name)}`);
  if (
    !gpa ||
    gpa.value !== scenario.gpa ||
    !(gpa.description || '').startsWith(`Total Quality Points ${scenario.totals.qualityPoints}`) ||
    rows.join('|') !==
      columnRows(
        'Quality Points',
        scenario.courses.map(c => c.qualityPoints),
      ).join('|')
  ) {
    fail(`Chromium's accessibility tree: ${JSON.stringify({ gpa, rows })}`);
  }
  step(
    `Chromium's accessibility tree: an application "Tallisk" holding text boxes ${boxes.join(', ')}; GPA described "${gpa.description}"; list "Quality Points": "${rows.join('", "')}"`,
  );
}

// In the page: the control the program says has its focus, and what the
// element the page reports as focused carries.
function pageFocus() {
  const element = document.activeElement;
  const program = window.tallisk.focused();
  return {
    program,
    element: element && {
      input: element === document.querySelector('body > input'),
      role: element.getAttribute('role') || (element.localName === 'input' ? 'textbox' : element.localName),
      name: element.getAttribute('aria-label') || '',
      value: element.value || '',
      keys: element.getAttribute('aria-keyshortcuts') || '',
    },
  };
}

// Chromium's node for the element the page reports as focused (within
// Qt's shadow root, if there), as a screen reader hears it, if Chromium's
// tree has it focused.
async function focusedNode(session) {
  const deepest =
    '(() => { let e = document.activeElement; while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement; return e; })()';
  const { result } = await session.send('Runtime.evaluate', { expression: deepest });
  const { nodes } = await session.send('Accessibility.getPartialAXTree', {
    objectId: result.objectId,
    fetchRelatives: false,
  });
  const node = nodes[0];
  const focused = node && !node.ignored && (node.properties || []).some(p => p.name === 'focused' && p.value.value);
  const text = field => (node[field] && node[field].value) || '';
  return focused ? { role: text('role'), name: text('name'), value: text('value') } : null;
}

const sameControl = (a, b) => a.role === b.role && a.name === b.name && a.value === b.value;

// The whole tab order, Tab after Tab until the focus is back where it began:
// after each, the element the page reports as focused is Qt's input, which
// takes the keys, carrying the role, name and value the program's own
// accessible interface gives its focused control (and in Chromium, the
// focused node of its accessibility tree carries the same).
async function checkFocusFollowed(driver) {
  const session = browserName === 'chrome' ? await driver.page.createCDPSession() : null;
  const start = (await driver.evaluate(pageFocus)).program;
  if (!start) fail('the program told the page of no focused control');
  const heardOnTab = [];
  for (let previous = start.id; heardOnTab.length < 40;) {
    await driver.press('Tab');
    const { program, element } = await waitUntil(
      driver,
      d => d.evaluate(pageFocus),
      f => f.program && f.program.id !== previous && f.element && sameControl(f.element, f.program),
      `the page's focus after Tab from ${previous}`,
    );
    if (!element.input || !program.name) fail(`the focus on ${program.id}: ${JSON.stringify(element)}`);
    if (session) {
      const node = await focusedNode(session);
      if (!node || !sameControl(node, program))
        fail(
          `Chromium's focused node on ${program.id}: ${JSON.stringify(node)}, the program's ${JSON.stringify(program)}`,
        );
    }
    heardOnTab.push(`${program.role} "${program.name}"${program.value ? ` "${program.value}"` : ''}`);
    previous = program.id;
    if (program.id === start.id) break;
  }
  if ((await driver.evaluate(pageFocus)).program.id !== start.id) fail(`Tab never came back: ${heardOnTab.join(', ')}`);
  if (session) await session.detach();
  step(
    `${heardOnTab.length} Tabs round the window, the focused element${session ? " and Chromium's focused node" : ''} each time: ${heardOnTab.join(', ')}`,
  );
}

// A screen reader moving its cursor onto a box moves the page's focus to the
// box's mirror element: the program's focus follows, the page's goes back to
// Qt's input, described as that box, and what is typed reaches that box, not
// the one focused before.
async function checkTypingWhereReaderRests(driver) {
  const focusOn = (d, id) =>
    waitUntil(
      d,
      e => e.evaluate(pageFocus),
      f => f.program && f.program.id === id && f.element.input && sameControl(f.element, f.program),
      `the page's focus on ${id}, described as it`,
    );
  const holds = (d, id, text) =>
    waitUntil(
      d,
      e => e.evaluate(mirroredControl, id),
      m => m !== null && m.value === text,
      `${id} holding "${text}"`,
    );
  await clickControl(driver, 'txtCH');
  await focusOn(driver, 'txtCH');
  await driver.evaluate(id => {
    const host = document.querySelector('#qt-shadow-container');
    const mirrored = [...host.shadowRoot.querySelectorAll('.qt-window-a11y-container [id]')];
    mirrored.find(e => e.id.split('.').pop() === id).focus();
  }, 'txtLG');
  await focusOn(driver, 'txtLG');
  await driver.type('B');
  await holds(driver, 'txtLG', 'B');
  const hours = await driver.evaluate(mirroredControl, 'txtCH');
  if (hours.value !== '') fail(`Credit Hours holds "${hours.value}" after a B typed on Letter Grade's mirror`);
  await driver.press('Backspace');
  await holds(driver, 'txtLG', '');
  step(
    "the page's focus put on Letter Grade's mirror element (as a screen reader does) while Credit Hours had the program's: the focus follows, and a B typed reaches Letter Grade",
  );
}

// With the File menu opened by its keys, the focused element is the menu's
// highlighted item, as the program's accessible interface gives it, with its
// keys (in Chromium, its focused node too), and follows the arrow key; once
// Esc has closed the menu and left the menu bar, it is the control focused
// before.
async function checkMenuFocused(driver) {
  const session = browserName === 'chrome' ? await driver.page.createCDPSession() : null;
  const before = (await driver.evaluate(pageFocus)).program;
  const itemFocused = async (what, test) => {
    const { program, element } = await waitUntil(
      driver,
      d => d.evaluate(pageFocus),
      f => f.program && f.program.role === 'menuitem' && test(f.program) && sameControl(f.element, f.program),
      what,
    );
    if (!element.input || !program.keys || !element.keys) fail(`${what}: ${JSON.stringify({ program, element })}`);
    const node = session && (await focusedNode(session));
    if (session && (!node || !sameControl(node, program)))
      fail(`${what}: Chromium's focused node ${JSON.stringify(node)}`);
    return { name: program.name, heard: `"${program.name}" (${element.keys})` };
  };
  await driver.pressWithAlt('f');
  const first = await itemFocused("the File menu's first item", () => true);
  await driver.press('ArrowDown');
  const next = await itemFocused("the File menu's next item", p => p.name !== first.name);
  await driver.press('Escape');
  await driver.press('Escape');
  await waitUntil(
    driver,
    d => d.evaluate(pageFocus),
    f => f.program && f.program.id === before.id && sameControl(f.element, f.program),
    `the page's focus back on ${before.id}`,
  );
  if (session) await session.detach();
  step(
    `Alt+F: the focused element is the File menu's ${first.heard}, then ${next.heard}; after Esc, Esc, ${before.name} again`,
  );
}

// Text composed as an input method or a phone's keyboard composes it (a
// composition, then its text committed) reaches the focused box whole, the
// page leaving Qt's input alone meanwhile.
async function checkComposedText(driver) {
  const session = await driver.page.createCDPSession();
  await clickControl(driver, 'txtLG');
  await waitUntil(
    driver,
    d => d.evaluate(pageFocus),
    f => f.program && f.program.id === 'txtLG' && f.element.input,
    "the page's focus on Letter Grade",
  );
  await session.send('Input.imeSetComposition', { text: 'c', selectionStart: 1, selectionEnd: 1 });
  await session.send('Input.insertText', { text: 'C' });
  await session.detach();
  const box = await waitUntil(
    driver,
    d =>
      d.evaluate(() => ({ box: window.tallisk.focused().value, input: document.querySelector('body > input').value })),
    found => found.box === 'C' && found.input === 'C',
    'Letter Grade and Qt\'s input holding the composed "C"',
  );
  await driver.press('Backspace');
  await waitUntil(
    driver,
    d => d.evaluate(mirroredControl, 'txtLG'),
    m => m !== null && m.value === '',
    'Letter Grade emptied',
  );
  step(`a composed "${box.box}" reaches Letter Grade, and Qt's input shows it`);
}

// Chromium's whole accessibility tree over the DevTools protocol, the nodes
// it does not ignore, each with its role, name, properties, the roles of
// the nodes it lies within and how many such nodes lie directly in it.
async function treeNodes(page) {
  const session = await page.createCDPSession();
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const byId = new Map(nodes.map(n => [n.nodeId, n]));
  const kept = [];
  const visit = (node, within, parent) => {
    if (!node) return;
    const seen = {
      role: (node.role && node.role.value) || '',
      name: (node.name && node.name.value) || '',
      description: (node.description && node.description.value) || '',
      is: property => (node.properties || []).some(p => p.name === property && p.value.value),
      keys: ((node.properties || []).find(p => p.name === 'keyshortcuts') || { value: { value: '' } }).value.value,
      within,
      children: 0,
    };
    if (!node.ignored) {
      kept.push(seen);
      if (parent) parent.children++;
    }
    for (const child of node.childIds || []) {
      if (node.ignored) visit(byId.get(child), within, parent);
      else visit(byId.get(child), [...within, seen.role], seen);
    }
  };
  visit(nodes[0], [], null);
  return kept;
}

// What a screen reader meets in the main window besides its controls: no
// focusable node without a name, no label heard as a field (a read-only text
// box without a name), the menus' items within the menu bar, each with its
// keys, and the page's title read once, as the page's.
async function checkTreeTidy(page) {
  const nodes = await treeNodes(page);
  const title = await page.title();
  const unnamed = nodes.filter(n => n.is('focusable') && !n.name && n.role !== 'RootWebArea');
  const fields = nodes.filter(n => n.role === 'textbox' && n.is('readonly') && !n.name);
  const items = nodes.filter(n => n.role === 'menuitem');
  const loose = items.filter(n => !['menubar', 'menu'].includes(n.within.at(-1)) || !n.keys);
  const titles = nodes.filter(n => n.role === 'StaticText' && n.name.trim() === title);
  if (unnamed.length || fields.length || !items.length || loose.length || titles.length) {
    fail(
      `Chromium's tree: ${JSON.stringify({ unnamed: unnamed.map(n => n.role), fields: fields.length, items: items.map(n => n.name), loose: loose.map(n => n.name), titles: titles.length })}`,
    );
  }
  step(
    `Chromium's tree: no focusable node without a name, no label as a field, the menu bar holds ${items.map(n => `"${n.name}" (${n.keys})`).join(', ')}, "${title}" read once, as the page's title`,
  );
}

// The message box over the main window, in Chromium's tree: an alert dialog
// named and described as the program's accessible interface has it, holding
// its button, which the focused element is, with the message.
async function checkAlertInTree(driver) {
  const { alert, button, program } = await waitUntil(
    driver,
    async d => {
      const nodes = await treeNodes(d.page);
      return {
        alert: nodes.find(n => n.role === 'alertdialog'),
        button: nodes.find(n => n.role === 'button' && n.within.includes('alertdialog')),
        program: (await d.evaluate(pageFocus)).program,
      };
    },
    found => found.alert && found.button && found.program && found.program.name === found.button.name,
    "the message box as an alert in Chromium's tree, its button focused",
  );
  if (!alert.name || !alert.description || !program.description.trim().startsWith(alert.description.trim()))
    fail(`the message box in Chromium's tree: ${JSON.stringify({ alert, button, program })}`);
  step(
    `the message box is an alert "${alert.name}": "${alert.description}"; its "${button.name}" is focused, with the message`,
  );
}

// The focused box's text, as the program copies it: Ctrl+A and Ctrl+C, and
// the page's clipboard read back once test(text) holds. Qt's accessibility
// mirror (6.8) does not carry a text box's value.
async function copyFocusedText(driver, test, what) {
  const { keyboard } = driver.page;
  await keyboard.down('Control');
  await keyboard.press('KeyA');
  await keyboard.press('KeyC');
  await keyboard.up('Control');
  return waitUntil(
    driver,
    d => d.evaluate(() => navigator.clipboard.readText().catch(e => `(${e.message})`)),
    test,
    `${what} copied`,
  );
}

// The GPA box's text: a click in the box, then its text copied.
async function readGpa(driver, expected) {
  await clickControl(driver, 'txtGPA');
  return copyFocusedText(driver, text => text === expected, `the GPA ${expected}`);
}

// The first line of a help document as the site serves it.
async function firstLineOf(page, name) {
  const served = await page.evaluate(name => fetch(name).then(r => r.text()), name);
  return served
    .split(/\r?\n/)
    .find(line => line.trim())
    .trim();
}

// A help document opened by keys (open()), in a tab or, where the browser
// refuses one, in the page's own view: where, its text, and its tab.
async function openHelp(browser, page, open) {
  const tab = browser.waitForTarget(t => t.url().startsWith('blob:'), { timeout: waitLimit }).catch(() => null);
  await open();
  const opened = await Promise.race([
    tab.then(t => t && { where: 'a new tab', target: t }),
    page
      .waitForFunction(() => !document.getElementById('document').hidden, { timeout: waitLimit })
      .then(() => ({ where: 'the page' })),
  ]);
  if (!opened.target) return { where: opened.where, text: await page.$eval('#document-text', e => e.textContent) };
  const helpPage = await opened.target.page();
  // Once the tab has loaded the document, which it may not have yet.
  const loaded = await helpPage.waitForFunction(() => document.body && document.body.innerText.trim(), {
    timeout: waitLimit,
  });
  return { where: opened.where, text: await loaded.jsonValue(), helpPage };
}

// F1 opens the instructions and Help, Enter (ReadMe, the first item) the
// read-me, as plain text: in a tab, or, where the browser refuses one, in the
// page's own view. The first tab is closed, and the page's view closed by
// Esc; the second is left open and the walk switches back to the program's
// tab. Each is opened from the GPA box, and each time the keys then reach the
// program and the box still refuses them.
async function checkHelp(browser, driver) {
  const { page } = driver;
  const ways = [
    { name: 'Instructions.txt', open: () => driver.press('F1'), back: 'closed' },
    { name: 'ReadMe.txt', open: () => driver.pressWithAlt('h').then(() => driver.press('Enter')), back: 'left' },
  ];
  const seen = [];
  for (const { name, open, back } of ways) {
    await clickControl(driver, 'txtGPA');
    const { where, text, helpPage } = await openHelp(browser, page, open);
    const expected = await firstLineOf(page, name);
    if (!text.includes(expected)) fail(`${name} reads "${text.slice(0, 80)}"`);
    if (!helpPage) await driver.press('Escape');
    else if (back === 'closed') await helpPage.close();
    else await page.bringToFront();
    await checkTypingRefused(driver, 'txtGPA', `after ${name} in ${where}, ${helpPage ? back : 'closed'}`);
    if (helpPage && !helpPage.isClosed()) await helpPage.close();
    seen.push(`${name} in ${where}, ${helpPage ? back : 'closed'}`);
  }
  step(`the help documents open as plain text (${seen.join('; ')}); keys reach the program after each`);
}

// A second run, in a browser window narrower than the program, on a site
// without the instructions: the splash and the main window drawn smaller to
// fit, a click on Start closes the splash; F1 gives the program's message
// box, as on the desktop, and no tab.
async function walkClickAndMissingDocument(browser) {
  const narrow = { width: 390, height: 700 };
  const { page, errors } = await openSite(browser, narrow, path => path.endsWith('/Instructions.txt') && 'missing');
  const driver = driverFor(page);
  const splash = await waitForWindows(driver, w => w.length === 1, 'the splash');
  await driver.click(startButtonOf(splash[0]));
  await waitForWindows(driver, w => w.length === 1 && !sameBox(w[0], splash[0]), 'the main window');
  const fit = await fitTo(driver, narrow);
  step(
    `started in a 390 x 700 window, a click on Start (drawn at ${splash[0].scale.toFixed(2)}) closes the splash: ${fit}`,
  );
  step(`drawn smaller: ${await checkInputOverControl(driver, 'txtCH')}`);
  await checkKeyboardKept(driver);
  // With the focus in the GPA box, so that the box is tried once the message
  // box has closed.
  await clickControl(driver, 'txtGPA');
  const tabs = (await browser.pages()).length;
  await page.keyboard.press('F1');
  const box = await waitForWindows(driver, w => w.length === 2, 'a message box for the missing document');
  await driver.screenshot('cannot-open');
  await checkTitlesSaid(driver, 'message box');
  if (browserName === 'chrome') await checkAlertInTree(driver);
  if ((await browser.pages()).length !== tabs) fail('a tab opened for a missing document');
  if (await page.$eval('#document', e => !e.hidden)) fail('the page showed a missing document');
  await page.keyboard.press('Enter');
  await waitForWindows(driver, w => w.length === 1, 'the message box closed');
  await checkTypingRefused(driver, 'txtGPA', 'after a message box closed');
  step(
    `with the instructions missing from the site, F1 shows a message box (${box[0].width} x ${box[0].height}) and opens nothing; closed, a 4 typed in the GPA box changes nothing`,
  );
  if (errors.length) fail(`page errors: ${errors.join('; ')}`);
  await page.close();
}

// The contrast of a text's colour against the page's grey, as WCAG counts it.
function contrastOnPage(page, selector) {
  return page.evaluate(selector => {
    const luminance = colour => {
      const [r, g, b] = colour
        .match(/[\d.]+/g)
        .slice(0, 3)
        .map(v => {
          const c = Number(v) / 255;
          return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const text = luminance(getComputedStyle(document.querySelector(selector)).color);
    const ground = luminance(getComputedStyle(document.body).backgroundColor);
    return (Math.max(text, ground) + 0.05) / (Math.min(text, ground) + 0.05);
  }, selector);
}

// A download dropped on the way: the page says so, plainly enough to read
// (at least 4.5:1), and offers to try again, which then starts the program.
async function walkDroppedDownload(browser) {
  let dropping = true;
  const { page } = await openSite(
    browser,
    { width: 1024, height: 768 },
    path => dropping && path.endsWith('/tallisk.wasm') && 'dropped',
  );
  const again = await page.waitForSelector('#message button', { timeout: waitLimit });
  const said = await page.$eval('#message p', e => e.textContent);
  const contrast = await contrastOnPage(page, '#message p');
  if (contrast < 4.5) fail(`the page's message reads at ${contrast.toFixed(2)}:1`);
  dropping = false;
  await Promise.all([page.waitForNavigation(), again.click()]);
  await waitForWindows(driverFor(page), w => w.length === 1, 'the splash after trying again');
  step(`a dropped download: "${said}" at ${contrast.toFixed(1)}:1; trying again starts the program`);
  await page.close();
}

// What of the page a phone shows: the visual viewport, in the layout's CSS
// pixels, and its scale.
function shownArea(page) {
  return page.evaluate(() => ({
    x: visualViewport.offsetLeft,
    y: visualViewport.offsetTop,
    width: visualViewport.width,
    height: visualViewport.height,
    scale: visualViewport.scale,
    layoutWidth: innerWidth,
  }));
}

// The keyboard a phone shows for each box: Qt's hidden input, which it types
// through, asks for digits and a point in Credit Hours and for capitals in
// Letter Grade, corrects nothing, and is large enough (16px) that the page
// is not zoomed in on it.
async function checkPhoneKeys(driver) {
  const expected = { txtCH: 'decimal off', txtLG: 'text characters' };
  const placed = [];
  for (const [box, keys] of Object.entries(expected)) {
    placed.push(await checkInputOverControl(driver, box));
    const input = await waitUntil(
      driver,
      d =>
        d.evaluate(() => {
          const element = document.querySelector('body > input');
          return {
            keys: `${element.inputMode} ${element.getAttribute('autocapitalize')}`,
            corrected: element.getAttribute('autocorrect'),
            size: parseFloat(getComputedStyle(element).fontSize),
          };
        }),
      found => found.keys === keys,
      `the keys of ${box}`,
    );
    if (input.corrected !== 'off' || input.size < 16) fail(`Qt's input for ${box}: ${JSON.stringify(input)}`);
  }
  step("the phone's keyboard: digits and a point in Credit Hours, capitals in Letter Grade, no corrections, 16px");
  step(`on the phone: ${placed.join('; ')}`);
}

// The phone reshaped (turned, or its keyboard up): the main window is whole
// in what shows, and sharp, each time.
async function reshapePhone(driver, what, shape) {
  await driver.page.setViewport(shape);
  const { windows, shown } = await waitUntil(
    driver,
    async d => ({
      windows: await d.evaluate(qtWindowBoxes),
      area: await shownArea(d.page),
      shown: await d.evaluate(canvasesShown),
    }),
    found => found.windows.length === 1 && inside(found.windows[0], found.area) && sharp(found.shown),
    `the main window whole and sharp on the phone ${what}`,
  );
  if (!what.includes(' ')) await driver.screenshot(`phone-${what}`);
  step(
    `the phone ${what} (${shape.width} x ${shape.height}), drawn at ${windows[0].scale.toFixed(2)}: ${describeFit(windows[0], shown)}`,
  );
}

async function walkPhone(browser) {
  const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
  const { page, errors } = await openSite(browser, phone);
  const driver = driverFor(page, { touch: true });
  const splash = await waitForWindows(driver, w => w.length === 1, "the splash at a phone's size");
  const area = await shownArea(page);
  if (!inside(splash[0], area))
    fail(`the splash is not whole on a phone: ${JSON.stringify({ splash: splash[0], area })}`);
  // Taps are given in the page's coordinates, which the browser maps to the
  // scaled page.
  await driver.click(bareFrameOf(splash[0]));
  const main = await waitForWindows(
    driver,
    w => w.length === 1 && !sameBox(w[0], splash[0]),
    'the main window on a phone',
  );
  if (!inside(main[0], await shownArea(page)))
    fail(`the main window is not whole on a phone: ${JSON.stringify({ main: main[0], area })}`);
  step(
    `at 390 x 844 the program is drawn at ${main[0].scale.toFixed(2)} (the page laid out ${area.layoutWidth} wide at ${area.scale.toFixed(2)}): the splash and, after a tap on its frame, the main window (${main[0].width.toFixed(0)} x ${main[0].height.toFixed(0)}) are whole`,
  );

  await checkPhoneKeys(driver);
  await reshapePhone(driver, 'turned', { ...phone, width: phone.height, height: phone.width, isLandscape: true });
  await reshapePhone(driver, 'upright', phone);
  // The page laid out in what the on-screen keyboard leaves, as the page
  // asks a phone to (interactive-widget=resizes-content).
  await reshapePhone(driver, 'keyboard', { ...phone, height: 450 });
  await enterOneCourseAndCalculate(driver);
  step(`with the keyboard up, taps on the boxes, Enter and Calculate: "${heard.oneCourseResult}"`);
  // Turned, with the keyboard up, little height is left: the program is
  // drawn smaller still, so the box being typed in stays in view. (A
  // headless browser has no keyboard: the page is made as short as one
  // would leave it.)
  await reshapePhone(driver, 'turned keyboard', { ...phone, width: 844, height: 250, isLandscape: true });
  await driver.screenshot('phone-turned-keyboard');
  await reshapePhone(driver, 'upright again', phone);
  await driver.screenshot('phone');
  if (errors.length) fail(`page errors: ${errors.join('; ')}`);
  await page.close();
}

// The versioned files (name?v=...) a site's page names, read from its folder.
function versionedFiles(dir) {
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  return new Set(page.match(/[\w.-]+\?v=[0-9a-f]+/g));
}

// What a visit's page runs: the module it names, and every versioned file
// it fetched.
function filesRun(page) {
  return page.evaluate(() => ({
    module: document.body.dataset.module,
    fetched: performance
      .getEntriesByType('resource')
      .map(entry => new URL(entry.name).pathname.slice(1) + new URL(entry.name).search)
      .filter(name => name.includes('?v=')),
  }));
}

// Whether a visit ran one site's build (its module, and no versioned file of
// any other).
async function checkRuns(page, files, what) {
  const run = await filesRun(page);
  const strangers = run.fetched.filter(name => !files.has(name));
  if (!files.has(run.module) || strangers.length) fail(`${what} runs ${JSON.stringify(run)}`);
}

// Closes a visit's splash by its Start button and waits for the main window.
async function startFromSplash(visit, what) {
  await visit.driver.click(startButtonOf(visit.splash));
  await waitForWindows(visit.driver, w => w.length === 1 && !sameBox(w[0], visit.splash), `the main window, ${what}`);
}

// The site kept by its service worker: a second visit takes next to nothing
// from the server; after a rebuild that changed the module, the next visit
// runs the new build while a page opened before runs on with the old, never
// pairing one's page with the other's files; and with the server gone a
// visit still starts and calculates. In a browser context of its own, so that
// no other walk meets the worker.
async function walkAgainUpdatedAndOffline(browser) {
  let server = await serveSite(serveScript, site);
  const context = await browser.createBrowserContext();
  const visit = async what => {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', error => errors.push(String((error && error.message) || error)));
    await page.goto(server.address);
    const driver = driverFor(page);
    const splash = await waitForWindows(driver, w => w.length === 1, `the splash, ${what}`);
    return { page, driver, splash: splash[0], errors };
  };
  const builds = [versionedFiles(site), versionedFiles(nextSite)];
  try {
    const first = await visit('on a first visit');
    await first.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    const before = server.sent();
    const second = await visit('on a second visit');
    const again = server.sent() - before;
    await second.page.close();
    if (again > 100 * 1024) fail(`a second visit took ${again} bytes from the server`);
    step(`a second visit took ${again} bytes from the server; the rest came from the site kept`);

    const { port } = new URL(server.address);
    await server.stop();
    server = await serveSite(serveScript, nextSite, port);
    const updated = await visit('after a rebuild');
    await checkRuns(updated.page, builds[1], 'the visit after a rebuild');
    await startFromSplash(updated, 'after a rebuild');
    await enterOneCourseAndCalculate(updated.driver);
    await startFromSplash(first, 'of the page opened before the rebuild');
    await enterOneCourseAndCalculate(first.driver);
    await checkRuns(first.page, builds[0], 'the page opened before the rebuild');
    for (const { page, errors } of [first, updated]) {
      if (errors.length) fail(`page errors across the rebuild: ${errors.join('; ')}`);
      await page.close();
    }
    step('after a rebuild the next visit runs the new module, and the page opened before runs on with its own');

    await server.stop();
    const offline = await visit('with the server gone');
    const run = await filesRun(offline.page);
    // The new build's worker takes over once no page of the old is open,
    // which the browser may do just after this visit began.
    const kept = builds.findIndex(files => files.has(run.module));
    if (kept < 0) fail(`the page offline runs ${JSON.stringify(run)}`);
    await checkRuns(offline.page, builds[kept], 'the page offline');
    await startFromSplash(offline, 'offline');
    await enterOneCourseAndCalculate(offline.driver);
    if (offline.errors.length) fail(`page errors offline: ${offline.errors.join('; ')}`);
    step(
      `with the server gone the page starts from the ${kept ? 'new' : 'old'} build kept, and 3 A gives "${heard.oneCourseResult}"`,
    );
    await offline.page.close();
  } finally {
    await server.stop();
    await context.close();
  }
}

const browser = await launch();
try {
  // Desktop Firefox, as a desktop browser, lays a page out at the window's
  // width whatever the page asks; only Chromium plays a phone (its mobile
  // emulation honours the page's viewport as a phone's browser does).
  await walkDesk(browser);
  await walkClickAndMissingDocument(browser);
  await walkDroppedDownload(browser);
  if (browserName === 'chrome') await walkPhone(browser);
  else step("a phone's size is walked in Chromium only: desktop Firefox does not play a phone");
  await walkAgainUpdatedAndOffline(browser);
} finally {
  await browser.close();
}
