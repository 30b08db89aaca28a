// What the browser walks read from the page, whichever way they drive the
// browser (walk.mjs through puppeteer-core, walk-webkit.mjs through
// WebDriver). The functions marked "in the page" run there: the walks hand
// them to the browser to evaluate.

// In the page: Qt's windows as the page shows them, their boxes, top first,
// and the scale they are drawn at.
export function qtWindowBoxes() {
  const host = document.querySelector('#qt-shadow-container');
  if (!host || !host.shadowRoot) return [];
  return [...host.shadowRoot.querySelectorAll('.qt-window')]
    .filter(w => w.style.display !== 'none' && w.getBoundingClientRect().width > 0)
    .map(w => {
      const r = w.getBoundingClientRect();
      // The scale the page draws it at, to the window's own pixels.
      const scale = r.width / w.offsetWidth;
      return { z: Number(w.style.zIndex), x: r.x, y: r.y, width: r.width, height: r.height, scale };
    })
    .sort((a, b) => b.z - a.z);
}

// In the page: where Qt's accessibility mirror puts a control (its
// objectName), the middle of the control's element in the page's pixels; or
// null while the mirror has no such element.
export function controlCentreIn(objectName) {
  const host = document.querySelector('#qt-shadow-container');
  const element =
    host &&
    host.shadowRoot &&
    [...host.shadowRoot.querySelectorAll('.qt-window-a11y-container [id]')].find(
      e => e.id.split('.').pop() === objectName,
    );
  if (!element) return null;
  // The element's place is in the window's own pixels, which the page may
  // draw at a scale.
  const container = element.parentElement;
  const box = container.getBoundingClientRect();
  const scale = box.width / container.offsetWidth;
  return {
    x: box.x + scale * (parseFloat(element.style.left) + parseFloat(element.style.width) / 2),
    y: box.y + scale * (parseFloat(element.style.top) + parseFloat(element.style.height) / 2),
  };
}

// In the page: what shows of it (the visual viewport at the page's own
// scale), the device pixel ratio Qt draws for (the browser's, less a phone's
// zoom out), and each shown window's canvas: its size in the window's own
// CSS pixels and its backing store's.
export function canvasesShown() {
  const host = document.querySelector('#qt-shadow-container');
  const canvases = [...((host && host.shadowRoot && host.shadowRoot.querySelectorAll('.qt-window')) || [])]
    .filter(w => w.style.display !== 'none')
    .map(w => w.querySelector('canvas'))
    .map(c => ({ width: c.offsetWidth, height: c.offsetHeight, backingWidth: c.width, backingHeight: c.height }));
  const view = window.visualViewport;
  return {
    viewport: { width: view.width * view.scale, height: view.height * view.scale },
    ratio: window.devicePixelRatio * Math.min(1, view.scale),
    canvases,
  };
}

// Whether every canvas canvasesShown() found holds as many pixels as it
// covers at its ratio (its CSS size times the ratio, within a pixel), so
// that it is drawn sharp.
export function sharp({ ratio, canvases }) {
  return canvases.every(
    c => Math.abs(c.backingWidth - c.width * ratio) <= 1 && Math.abs(c.backingHeight - c.height * ratio) <= 1,
  );
}

// A short account of a window and its canvases, for the walks' reports.
export function describeFit(window, shown) {
  const r = n => Math.round(n * 10) / 10;
  const canvas = shown.canvases.map(c => `${c.width} x ${c.height} backed ${c.backingWidth} x ${c.backingHeight}`);
  return `viewport ${r(shown.viewport.width)} x ${r(shown.viewport.height)} at ratio ${r(shown.ratio)}: window at ${r(window.x)}, ${r(window.y)}, ${r(window.width)} x ${r(window.height)}; canvas ${canvas.join(', ')}`;
}

// In the page: what the accessibility mirror, as the page completes it,
// gives a screen reader for a control (its objectName): its name,
// description, text and rows; or null while the mirror has no such element.
// (Each in-page function is handed to the browser alone, so this one finds
// the element as controlCentreIn does, in its own words.)
export function mirroredControl(objectName) {
  const host = document.querySelector('#qt-shadow-container');
  const element =
    host &&
    host.shadowRoot &&
    [...host.shadowRoot.querySelectorAll('.qt-window-a11y-container [id]')].find(
      e => e.id.split('.').pop() === objectName,
    );
  if (!element) return null;
  return {
    name: element.getAttribute('aria-label'),
    description: element.getAttribute('aria-description'),
    value: element.value === undefined ? null : element.value,
    rows: [...element.querySelectorAll('[role="listitem"]')].map(row => row.textContent),
    // What else the element holds as text, which a screen reader would read
    // within it.
    text: [...element.childNodes]
      .filter(node => !(node.nodeType === Node.ELEMENT_NODE && node.getAttribute('role') === 'listitem'))
      .map(node => node.textContent)
      .join(''),
  };
}

// In the page: what of the program's screen says a text to a screen reader,
// each by its role: an element named so (aria-label) by its role, one
// whose description holds it by its role and 'description', a text that
// says it as 'text'; within the program's screen (the application
// itself, named Tallisk, and the page's title aside), leaving out what is
// hidden from screen readers. With each, where it lies (its element's
// tag and classes, up from the screen), for a report.
export function saidInProgram(text) {
  const sayers = [];
  const place = element => {
    const steps = [];
    for (let e = element; e && e.id !== 'screen'; e = e.parentElement || (e.parentNode && e.parentNode.host)) {
      steps.unshift([e.localName, ...e.classList].join('.') + (e.id ? `#${e.id}` : ''));
    }
    return steps.join(' > ');
  };
  const visit = node => {
    if (node.nodeType === Node.TEXT_NODE) {
      if (node.data.trim() === text) sayers.push({ by: 'text', at: place(node.parentElement) });
      return;
    }
    if (node.nodeType !== Node.ELEMENT_NODE || ['style', 'script'].includes(node.localName)) return;
    if (node.getAttribute('aria-hidden') === 'true' || node.inert || node.hidden) return;
    if (getComputedStyle(node).display === 'none') return;
    const role = node.getAttribute('role') || node.localName;
    if ((node.getAttribute('aria-label') || '').trim() === text) sayers.push({ by: role, at: place(node) });
    if ((node.getAttribute('aria-description') || '').includes(text))
      sayers.push({ by: `${role} description`, at: place(node) });
    for (const child of (node.shadowRoot || node).childNodes) visit(child);
  };
  const screen = document.getElementById('screen');
  for (const child of (screen && screen.childNodes) || []) visit(child);
  return sayers;
}

// In the page: every element of Qt's mirror marked shown to screen readers,
// as Qt marks a window's elements when it shows, with nothing else changed;
// how many were hidden.
export function markMirrorShown() {
  const root = document.querySelector('#qt-shadow-container').shadowRoot;
  const hidden = root.querySelectorAll('.qt-window-a11y-container [aria-hidden="true"]');
  for (const element of hidden) element.setAttribute('aria-hidden', 'false');
  return hidden.length;
}

// In the page: Qt's hidden input as drawn, and the box of the control the
// program says has the focus, as its mirror element puts it in its window
// (at the window's scale), both in the page's pixels; null while the mirror
// has no element for it.
export function inputAndFocus() {
  const input = document.querySelector('body > input');
  const focused = window.tallisk.focused();
  const host = document.querySelector('#qt-shadow-container');
  const element =
    input &&
    focused &&
    host &&
    host.shadowRoot &&
    [...host.shadowRoot.querySelectorAll('.qt-window-a11y-container [id]')].find(
      e => e.id.split('.').pop() === focused.id,
    );
  if (!element) return null;
  const container = element.parentElement;
  const box = container.getBoundingClientRect();
  const scale = box.width / container.offsetWidth;
  const drawn = input.getBoundingClientRect();
  return {
    id: focused.id,
    input: { x: drawn.x, y: drawn.y, width: drawn.width, height: drawn.height },
    control: {
      x: box.x + scale * parseFloat(element.style.left),
      y: box.y + scale * parseFloat(element.style.top),
      width: scale * parseFloat(element.style.width),
      height: scale * parseFloat(element.style.height),
    },
    scale,
  };
}

// Whether Qt's input lies over the focused control (inputAndFocus), within
// the control's box to a pixel.
export function inputOverControl({ input, control }) {
  return (
    input.x >= control.x - 1 &&
    input.y >= control.y - 1 &&
    input.x + input.width <= control.x + control.width + 1 &&
    input.y + input.height <= control.y + control.height + 1
  );
}

// A box centred in an area of the page, within a pixel.
export function centred(box, area) {
  return (
    Math.abs(box.x + box.width / 2 - area.width / 2) <= 1 && Math.abs(box.y + box.height / 2 - area.height / 2) <= 1
  );
}

export const sameBox = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
