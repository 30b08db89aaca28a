// What the browser walks read from the page, whichever way they drive the
// browser (walk.mjs through puppeteer-core, walk-webkit.mjs through
// WebDriver). The functions marked "in the page" run there: the walks hand
// them to the browser to evaluate.

// In the page: Qt's windows as the page shows them, their boxes, top first.
export function qtWindowBoxes() {
  const host = document.querySelector('#qt-shadow-container');
  if (!host || !host.shadowRoot) return [];
  return [...host.shadowRoot.querySelectorAll('.qt-window')]
    .filter(w => w.style.display !== 'none' && w.getBoundingClientRect().width > 0)
    .map(w => {
      const r = w.getBoundingClientRect();
      return { z: Number(w.style.zIndex), x: r.x, y: r.y, width: r.width, height: r.height };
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
  const box = element.parentElement.getBoundingClientRect();
  return {
    x: box.x + parseFloat(element.style.left) + parseFloat(element.style.width) / 2,
    y: box.y + parseFloat(element.style.top) + parseFloat(element.style.height) / 2,
  };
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
  };
}

// A box centred in an area of the page, within a pixel.
export function centred(box, area) {
  return (
    Math.abs(box.x + box.width / 2 - area.width / 2) <= 1 && Math.abs(box.y + box.height / 2 - area.height / 2) <= 1
  );
}

export const sameBox = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
