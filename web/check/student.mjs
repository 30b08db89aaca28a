// What a student does in the browser walks, whichever way the browser is
// driven (walk.mjs through puppeteer-core, walk-webkit.mjs through
// WebDriver). Each walk hands these steps a driver with the same verbs:
//   evaluate(fn, ...args)   runs an in-page function (page-state.mjs)
//   type(text)              types characters into the focused control
//   press(key)              one named key: 'Tab', 'Enter', 'Escape',
//                           'ArrowRight', 'Backspace', 'F1', ' '
//   pressWithAlt(letter)    e.g. 'f' for Alt+F
//   pressWithShift(key)     e.g. 'Tab' for Shift+Tab
//   click(point)            a click, or on a phone a tap, in the page's pixels
//   nextTurn()              resolves once the page has had a turn to change
//   screenshot(name), step(text), fail(text)
//   tree()                  where the browser lets the walk read its
//                           accessibility tree (Chromium), its nodes (walk.mjs,
//                           treeNodes); null elsewhere
// Every step waits on what the page shows or says, never on time.
import fs from 'node:fs';
import {
  controlCentreIn,
  inputAndFocus,
  inputOverControl,
  markMirrorShown,
  mirroredControl,
  qtWindowBoxes,
  saidInProgram,
} from './page-state.mjs';

// The walk's three courses, earlier GPA and result, which the desktop's
// screen-reader tests walk too.
export const scenario = JSON.parse(fs.readFileSync(new URL('./scenario.json', import.meta.url), 'utf8'));
const { courses, totals: sums } = scenario;

// The longest the walks wait for any one thing the page should show or say.
export const waitLimit = 60000;

// Reads read(driver) once a turn of the page until test(value) holds, and
// gives that value; fails with what was awaited and what was found instead.
export async function waitUntil(driver, read, test, what) {
  const deadline = Date.now() + waitLimit;
  for (;;) {
    const value = await read(driver);
    if (test(value)) return value;
    if (Date.now() > deadline) driver.fail(`${what}: found ${JSON.stringify(value)}`);
    await driver.nextTurn();
  }
}

// The totals of the walk's three courses, as a screen reader hears them.
export const totals = `Total Quality Points ${sums.qualityPoints}, Total Credit Hours Earned ${sums.earnedHours}, Total Credit Hours Attempted ${sums.attemptedHours}`;

// What the page's live region says for a screen reader along the walk.
export const heard = {
  courses: courses.map((c, i) => `Course ${i + 1}: ${c.hours} hours, ${c.letter}, ${c.qualityPoints} quality points`),
  entryCleared: 'entry cleared',
  result: `GPA ${scenario.gpa}. ${totals}`,
  allCleared: 'all courses cleared',
  oneCourseResult: 'GPA 4.000. Total Quality Points 12, Total Credit Hours Earned 3, Total Credit Hours Attempted 3',
};

// What the page's accessibility mirror gives a screen reader for each text
// box and course column once the result shows: name, text (or rows) and,
// for the GPA box, the totals as its description.
// A course column's rows as a screen reader hears them.
export const columnRows = (name, values) =>
  values.map((value, i) => `${value}, ${name}, course ${i + 1} of ${values.length}`);
const column = (name, key) => ({
  name,
  rows: columnRows(
    name,
    courses.map(c => c[key]),
  ),
  text: '',
});
const mirroredAfterResult = {
  txtCH: { name: 'Credit Hours', value: '' },
  txtLG: { name: 'Letter Grade', value: '' },
  txt1: { name: 'Previous GPA 1', value: scenario.earlierGpaShown },
  txt2: { name: 'Previous GPA 2', value: '' },
  txt3: { name: 'Previous GPA 3', value: '' },
  txtGPA: { name: 'GPA', value: scenario.gpa, description: totals },
  txtTotalQ: { name: 'Total Quality Points', value: sums.qualityPoints },
  txtTotalCH: { name: 'Total Credit Hours Earned', value: sums.earnedHours },
  txtTotalC: { name: 'Total Credit Hours Attempted', value: sums.attemptedHours },
  lst1: column('Quality Points', 'qualityPoints'),
  lstLetters: column('Letter Grades', 'letter'),
  Lst2: column('Credit Hours Earned', 'earnedHours'),
};

const matches = (found, expected) =>
  found !== null &&
  Object.entries(expected).every(([key, value]) => JSON.stringify(found[key]) === JSON.stringify(value));

async function checkMirror(driver) {
  for (const [objectName, expected] of Object.entries(mirroredAfterResult)) {
    await waitUntil(
      driver,
      d => d.evaluate(mirroredControl, objectName),
      found => matches(found, expected),
      `${objectName} in the accessibility mirror as ${JSON.stringify(expected)}`,
    );
  }
  driver.step(
    `the accessibility mirror names every text box and course column and carries their texts and rows (GPA "${scenario.gpa}", described "${totals}"; Quality Points: "${mirroredAfterResult.lst1.rows.join('", "')}")`,
  );
}

// Before any course, each column a screen reader meets is a list named as
// the program names it, holding nothing (no rows, no text), as the desktop's
// accessible interface has it; in Chromium's tree, a list with no node in it.
export async function checkEmptyColumns(driver) {
  const columns = Object.entries(mirroredAfterResult).filter(([, expected]) => expected.rows);
  const names = columns.map(([, { name }]) => name);
  for (const [objectName, { name }] of columns) {
    await waitUntil(
      driver,
      d => d.evaluate(mirroredControl, objectName),
      found => matches(found, { name, rows: [], text: '' }),
      `${objectName} in the accessibility mirror as an empty list "${name}"`,
    );
  }
  let inTree = '';
  if (driver.tree) {
    const lists = await waitUntil(
      driver,
      async d => (await d.tree()).filter(n => n.role === 'list' && names.includes(n.name)),
      found => found.length === names.length && found.every(n => n.children === 0),
      `the empty columns as empty lists in Chromium's tree`,
    );
    inTree = `; in Chromium's tree, lists ${lists.map(n => `"${n.name}" (${n.children} nodes in it)`).join(', ')}`;
  }
  driver.step(
    `before any course, the columns ${names.map(n => `"${n}"`).join(', ')} are empty lists, holding no text${inTree}`,
  );
}

// The titles a screen reader meets in each window within the program, the
// page's own title (the browser window's) aside, and what says each, by its
// role: the splash is a dialog named by its product line, said once, as
// the desktop's screen reader says "Tallisk 3.1 dialog", and its tagline is
// said once, by its Start; the main window's title is the page's alone; a
// message box is an alert named by its own title, "Tallisk", said once.
const titlesSaid = {
  splash: { 'Tallisk 3.1': ['dialog'], 'Calculate your GPA with ease.': ['button description'] },
  'main window': { 'Tallisk 3.1': [] },
  'message box': { 'Tallisk 3.1': [], Tallisk: ['alertdialog'] },
};

// What says each title within the program: in the page's markup, and where
// the walk can read it, in the browser's tree (its nodes within the
// application, each text once, a text as 'text'); with where each lies in
// the markup, which a failure reports.
async function titlesSayers(driver, titles) {
  const nodes = driver.tree ? await driver.tree() : null;
  const inTree = title =>
    nodes
      .filter(n => n.within.includes('application') && n.role !== 'InlineTextBox' && n.name.trim() === title)
      .map(n => (n.role === 'StaticText' ? 'text' : n.role));
  const said = {};
  for (const title of titles) {
    const sayers = await driver.evaluate(saidInProgram, title);
    said[title] = { page: sayers.map(s => s.by), tree: nodes && inTree(title), at: sayers.map(s => s.at) };
  }
  return said;
}

// Checks the titles a window says (titlesSaid), and again once Qt has
// marked the window's elements shown, as it does as a window shows: what
// the page hid stays hidden.
export async function checkTitlesSaid(driver, where, kind = where) {
  const expected = titlesSaid[kind];
  const same = (found, roles) => JSON.stringify(found) === JSON.stringify(roles);
  // The tree's nodes are found by their names alone.
  const named = roles => roles.filter(role => !role.endsWith(' description'));
  const titlesAsExpected = what =>
    waitUntil(
      driver,
      d => titlesSayers(d, Object.keys(expected)),
      found =>
        Object.entries(expected).every(
          ([title, roles]) =>
            same(found[title].page, roles) && (found[title].tree === null || same(found[title].tree, named(roles))),
        ),
      what,
    );
  await titlesAsExpected(`the titles said in the ${where}`);
  const marked = await driver.evaluate(markMirrorShown);
  const said = await titlesAsExpected(`the titles said in the ${where} once marked shown`);
  const times = roles => `${roles.length} time(s)${roles.length ? ` (${roles.join(', ')})` : ''}`;
  const told = ([title, { page, tree }]) =>
    `"${title}" ${times(page)}${tree === null ? '' : `, in Chromium's tree ${times(tree)}`}`;
  driver.step(
    `the ${where} says, within the program, ${Object.entries(said).map(told).join('; ')}; besides the page's title; the same with its ${marked} hidden elements marked shown again`,
  );
}

// With the program drawn smaller, Qt's hidden input (where a phone shows its
// caret, and what it scrolls to) lies over the control focused by a click on
// it, as drawn. Where, for the report.
export async function checkInputOverControl(driver, name) {
  await clickControl(driver, name);
  const found = await waitUntil(
    driver,
    d => d.evaluate(inputAndFocus),
    f => f !== null && f.id === name && inputOverControl(f),
    `Qt's input over ${name} as drawn`,
  );
  const r = n => Math.round(n);
  const box = b => `${r(b.x)}, ${r(b.y)}, ${r(b.width)} x ${r(b.height)}`;
  return `Qt's input at ${box(found.input)} over ${name} drawn at ${box(found.control)} (scale ${found.scale.toFixed(2)})`;
}

const qtWindows = driver => driver.evaluate(qtWindowBoxes);

export const waitForWindows = (driver, test, what) => waitUntil(driver, qtWindows, test, what);

// Where Qt's accessibility mirror puts a control (its objectName).
const controlCentre = (driver, name) =>
  waitUntil(
    driver,
    d => d.evaluate(controlCentreIn, name),
    c => c !== null,
    `${name} in the accessibility mirror`,
  );

const liveRegion = driver => driver.evaluate(() => document.getElementById('announcement').textContent);

export const hear = (driver, sentence) =>
  waitUntil(driver, liveRegion, text => text === sentence, `"${sentence}" in the page's live region`);

export async function clickControl(driver, name) {
  await driver.click(await controlCentre(driver, name));
}

const mirroredHours = driver => driver.evaluate(mirroredControl, 'txtCH');

// The key that closed the splash goes no further: Credit Hours, which has
// the focus, reads "3" after a 3 typed (" 3" had the key gone on to it, which
// the program would still read as 3). The 3 is then taken back.
export async function checkSplashKeyStopped(driver) {
  await driver.type('3');
  const hours = await waitUntil(
    driver,
    mirroredHours,
    m => m !== null && m.value.trim() === '3',
    'Credit Hours after a 3',
  );
  if (hours.value !== '3') driver.fail(`Credit Hours holds "${hours.value}": the splash's key went on to it`);
  await driver.press('Backspace');
  await waitUntil(driver, mirroredHours, m => m.value === '', 'Credit Hours emptied again');
  driver.step('the splash\'s key went no further: Credit Hours, after a 3, holds "3"');
}

// A click on the box, the text typed, and a wait until the program shows the
// box holding it, so that the next step cannot run ahead of the keys.
export async function typeInto(driver, name, text) {
  await clickControl(driver, name);
  await driver.type(text);
  await waitUntil(
    driver,
    d => d.evaluate(mirroredControl, name),
    m => m !== null && m.value === text,
    `${name} holding "${text}" in the accessibility mirror`,
  );
}

async function enterCourse(driver, hours, letter) {
  await typeInto(driver, 'txtCH', hours);
  await typeInto(driver, 'txtLG', letter);
  await clickControl(driver, 'cmdEnter');
}

// A message box over the main window, closed with Return; the live region
// still says what it said before.
async function refused(driver, lastHeard) {
  const box = await waitForWindows(driver, w => w.length === 2, 'the message box over the main window');
  await driver.press('Enter');
  await waitForWindows(driver, w => w.length === 1, 'the message box closed');
  const now = await liveRegion(driver);
  if (now !== lastHeard) driver.fail(`a refused course was answered with "${now}"`);
  return box[0];
}

// The scenario's three courses, one refused, its earlier GPA and Calculate,
// checked through the live region after every step.
export async function enterCoursesAndCalculate(driver) {
  for (const [index, { hours, letter }] of courses.entries()) {
    await enterCourse(driver, hours, letter);
    await hear(driver, heard.courses[index]);
  }
  const entered = courses.map(c => `${c.hours} ${c.letter}`).join(', ');
  driver.step(`three courses entered (${entered}), each heard: "${heard.courses.join('", "')}"`);

  await enterCourse(driver, 'x', 'A');
  const box = await refused(driver, heard.courses.at(-1));
  await clickControl(driver, 'cmdClearV');
  await hear(driver, heard.entryCleared);
  driver.step(
    `the course x A is refused with a message box (${box.width} x ${box.height}), nothing added; Clear Values empties the entry: "${heard.entryCleared}"`,
  );

  await typeInto(driver, 'txt1', scenario.earlierGpa);
  await clickControl(driver, 'cmdTotal');
  await hear(driver, heard.result);
  driver.step(`earlier GPA ${scenario.earlierGpa} and Calculate: "${heard.result}"`);
  await checkMirror(driver);
}

// 3 A entered and calculated, by clicks (taps on a touch screen) and keys.
export async function enterOneCourseAndCalculate(driver) {
  for (const [box, text] of [
    ['txtCH', '3'],
    ['txtLG', 'A'],
  ])
    await typeInto(driver, box, text);
  await clickControl(driver, 'cmdEnter');
  await hear(driver, heard.courses[0]);
  await clickControl(driver, 'cmdTotal');
  await hear(driver, heard.oneCourseResult);
}

// File > New by its keys: the courses and the result go.
export async function startOver(driver) {
  await driver.pressWithAlt('f');
  await driver.type('n');
  await hear(driver, heard.allCleared);
  driver.step(`File > New (Alt+F, N): "${heard.allCleared}"`);
}

// Exit shows the farewell box once; Return closes it and the page says the
// program ended, with nothing of Qt's left on it.
export async function exitToEndedPage(driver) {
  await clickControl(driver, 'cmdExit');
  const farewell = await waitForWindows(driver, w => w.length === 2, 'the farewell box over the main window');
  await driver.screenshot('farewell');
  driver.step(`Exit shows the farewell box (${farewell[0].width} x ${farewell[0].height})`);
  await checkTitlesSaid(driver, 'farewell box', 'message box');
  await driver.press('Enter');
  await waitUntil(
    driver,
    d =>
      d.evaluate(() => ({
        ended: !document.getElementById('ended').hidden,
        screen: !!document.getElementById('screen'),
        qtInputs: document.querySelectorAll('body > input').length,
      })),
    s => s.ended && !s.screen && s.qtInputs === 0,
    'the ended page',
  );
  driver.step('Return closes the farewell; the page shows the program ended, and nothing of it stays on the page');
}

// The boxes that take the focus but no typing (forms/frmGPAtwo_design.cpp:
// the result box is read-only; the totals boxes are disabled and take no
// focus), each with the controls around it in the Tab order: Tab reaches it
// from tabFrom and leads on to next, from which Shift+Tab comes back. The
// GPA box is the last in the order, so Shift+Tab from Credit Hours, the
// first, wraps round to it.
export const readOnlyBoxes = [{ name: 'txtGPA', tabFrom: 'txt3', next: 'txtCH' }];

const mirroredText = async (driver, name) => (await driver.evaluate(mirroredControl, name)).value;

// With the focus in a read-only box (readOnlyBoxes), reached some way: a 4
// typed there changes nothing. Tab and a 9 after it show that the focus was
// in the box and that the keys reach the program: the 9, typed after the 4,
// shows in the next box (and is taken back), the focus left there.
export async function checkTypingRefused(driver, name, way) {
  const { next } = readOnlyBoxes.find(box => box.name === name);
  const before = await mirroredText(driver, name);
  const nextBefore = await mirroredText(driver, next);
  await driver.type('4');
  await driver.press('Tab');
  await driver.type('9');
  const nextHolds = text =>
    waitUntil(
      driver,
      d => d.evaluate(mirroredControl, next),
      m => m !== null && m.value === text,
      `${next} holding "${text}", after a 4 typed in ${name} ${way}, Tab and a 9`,
    );
  await nextHolds(nextBefore + '9');
  const after = await mirroredText(driver, name);
  if (after !== before) driver.fail(`${name}, reached ${way}, took a typed key: "${before}" became "${after}"`);
  await driver.press('Backspace');
  await nextHolds(nextBefore);
}

// Every read-only box, reached by a click, by Tab and by Shift+Tab, refuses
// what is typed.
export async function checkReadOnlyBoxes(driver) {
  const ways = [];
  for (const box of readOnlyBoxes) {
    const shown = await mirroredText(driver, box.name);
    await clickControl(driver, box.name);
    await checkTypingRefused(driver, box.name, 'by a click');
    await clickControl(driver, box.tabFrom);
    await driver.press('Tab');
    await checkTypingRefused(driver, box.name, `by Tab from ${box.tabFrom}`);
    await clickControl(driver, box.next);
    await driver.pressWithShift('Tab');
    await checkTypingRefused(driver, box.name, `by Shift+Tab from ${box.next}`);
    ways.push(`${box.name} ("${shown}") by a click, Tab from ${box.tabFrom} and Shift+Tab from ${box.next}`);
  }
  driver.step(`a 4 typed into each read-only box changes nothing: ${ways.join('; ')}`);
}

// The keyboard is never lost: after each way through the menus and message
// boxes below, and after a click on the page's grey background, the next
// key still reaches Credit Hours, which has the focus (or, after a message
// box, comes back to it by Shift+Tab). Each step's digit is added to what
// the box holds; all are taken back at the end.
export async function checkKeyboardKept(driver) {
  const hoursHold = text =>
    waitUntil(
      driver,
      d => d.evaluate(mirroredControl, 'txtCH'),
      m => m !== null && m.value === text,
      `Credit Hours holding "${text}"`,
    );
  const keys =
    (...pressed) =>
    async d => {
      for (const key of pressed)
        await (key.startsWith('Alt+') ? d.pressWithAlt(key.slice(4).toLowerCase()) : d.press(key));
    };
  // The message box first, while Credit Hours is empty.
  const ways = [
    { what: '"Enter Credit Hours" closed by Enter, by Space and by Esc', take: refuseMissingHours },
    { what: 'Alt+F, the next menu, Esc and Esc', take: keys('Alt+F', 'ArrowRight', 'Escape', 'Escape') },
    { what: 'Alt+F, Alt+E, Esc and Esc', take: keys('Alt+F', 'Alt+E', 'Escape', 'Escape') },
    { what: 'Alt+H twice, Esc and Esc', take: keys('Alt+H', 'Alt+H', 'Escape', 'Escape') },
    { what: 'a click on the grey page', take: d => d.click({ x: 4, y: 4 }) },
    {
      what: 'Alt+F and a click on the grey page, which closes the menu',
      take: openFileMenuAndClickAround,
      around: true,
    },
  ];
  let typed = '';
  for (const [index, { take }] of ways.entries()) {
    await take(driver);
    const digit = String(index + 5);
    await driver.type(digit);
    typed += digit;
    await hoursHold(typed);
  }
  for (let i = 0; i < typed.length; i++) await driver.press('Backspace');
  await hoursHold('');
  driver.step(`after ${ways.map(way => way.what).join(', after ')}, keys reach Credit Hours`);
}

async function openFileMenuAndClickAround(driver) {
  await driver.pressWithAlt('f');
  await waitForWindows(driver, w => w.length === 2, 'the File menu over the main window');
  await driver.click({ x: 4, y: 4 });
  await waitForWindows(driver, w => w.length === 1, 'the File menu closed by a click on the grey page');
}

// From an empty Credit Hours: an A in Letter Grade and Space on Enter,
// three times, the message box closed each time by another key; then the A
// taken back and the focus back in Credit Hours by Shift+Tab.
async function refuseMissingHours(driver) {
  await driver.press('Tab');
  await driver.type('A');
  await driver.press('Tab');
  for (const closer of ['Enter', ' ', 'Escape']) {
    await driver.press(' ');
    await waitForWindows(driver, w => w.length === 2, '"Enter Credit Hours" over the main window');
    await driver.press(closer);
    await waitForWindows(driver, w => w.length === 1, `"Enter Credit Hours" closed by ${JSON.stringify(closer)}`);
  }
  await driver.pressWithShift('Tab');
  await driver.press('Backspace');
  await waitUntil(
    driver,
    d => d.evaluate(mirroredControl, 'txtLG'),
    m => m !== null && m.value === '',
    'Letter Grade emptied again',
  );
  await driver.pressWithShift('Tab');
}
