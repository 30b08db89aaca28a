// What a student does in the browser walks, whichever way the browser is
// driven (walk.mjs through puppeteer-core, walk-webkit.mjs through
// WebDriver). Each walk hands these steps a driver with the same verbs:
//   evaluate(fn, ...args)   runs an in-page function (page-state.mjs)
//   type(text)              types characters into the focused control
//   press(key)              one named key: 'Tab', 'Enter', 'F1', ' '
//   pressWithAlt(letter)    e.g. 'f' for Alt+F
//   click(point)            a click, or on a phone a tap, in the page's pixels
//   nextTurn()              resolves once the page has had a turn to change
//   screenshot(name), step(text), fail(text)
// Every step waits on what the page shows or says, never on time.
import { controlCentreIn, mirroredControl, qtWindowBoxes } from './page-state.mjs';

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
const totals = 'Total Quality Points 24, Total Credit Hours Earned 7, Total Credit Hours Attempted 9';

// What the page's live region says for a screen reader along the walk.
export const heard = {
  courses: [
    'Course 1: 3 hours, A, 12 quality points',
    'Course 2: 4 hours, B, 12 quality points',
    'Course 3: 2 hours, F, 0 quality points',
  ],
  entryCleared: 'entry cleared',
  result: `GPA 3.083. ${totals}`,
  allCleared: 'all courses cleared',
  oneCourseResult: 'GPA 4.000. Total Quality Points 12, Total Credit Hours Earned 3, Total Credit Hours Attempted 3',
};

// What the page's accessibility mirror gives a screen reader for each text
// box and course column once the result shows: name, text (or rows) and,
// for the GPA box, the totals as its description.
const column = (name, values) => ({ name, rows: values.map((value, i) => `${value}, ${name}, course ${i + 1} of 3`) });
const mirroredAfterResult = {
  txtCH: { name: 'Credit Hours', value: '' },
  txtLG: { name: 'Letter Grade', value: '' },
  txt1: { name: 'Previous GPA 1', value: '3.500' },
  txt2: { name: 'Previous GPA 2', value: '' },
  txt3: { name: 'Previous GPA 3', value: '' },
  txtGPA: { name: 'GPA', value: '3.083', description: totals },
  txtTotalQ: { name: 'Total Quality Points', value: '24' },
  txtTotalCH: { name: 'Total Credit Hours Earned', value: '7' },
  txtTotalC: { name: 'Total Credit Hours Attempted', value: '9' },
  lst1: column('Quality Points', ['12', '12', '0']),
  lstLetters: column('Letter Grades', ['A', 'B', 'F']),
  Lst2: column('Credit Hours Earned', ['3', '4', '0']),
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
    `the accessibility mirror names every text box and course column and carries their texts and rows (GPA "3.083", described "${totals}"; Quality Points: "${mirroredAfterResult.lst1.rows.join('", "')}")`,
  );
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

// Three courses, one refused, an earlier GPA and Calculate, checked through
// the live region after every step.
export async function enterCoursesAndCalculate(driver) {
  const courses = [
    ['3', 'A'],
    ['4', 'B'],
    ['2', 'F'],
  ];
  for (const [index, [hours, letter]] of courses.entries()) {
    await enterCourse(driver, hours, letter);
    await hear(driver, heard.courses[index]);
  }
  driver.step(`three courses entered (3 A, 4 B, 2 F), each heard: "${heard.courses.join('", "')}"`);

  await enterCourse(driver, 'x', 'A');
  const box = await refused(driver, heard.courses[2]);
  await clickControl(driver, 'cmdClearV');
  await hear(driver, heard.entryCleared);
  driver.step(
    `the course x A is refused with a message box (${box.width} x ${box.height}), nothing added; Clear Values empties the entry: "${heard.entryCleared}"`,
  );

  await typeInto(driver, 'txt1', '3.5');
  await clickControl(driver, 'cmdTotal');
  await hear(driver, heard.result);
  driver.step(`earlier GPA 3.5 and Calculate: "${heard.result}"`);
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
