// Starts Tallisk in the page: checks what the browser offers, loads and
// compiles the module with a progress bar, hands it the help documents, and
// shows the page's own answers where the program asks (a help document, the
// end of the program).
'use strict';

(() => {
  const screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const message = document.getElementById('message');
  const ended = document.getElementById('ended');
  const documentView = document.getElementById('document');
  const helpDocuments = ['Instructions.txt', 'ReadMe.txt'];
  let running = false;

  // The main window, with Qt's frame and title bar, is 524 by 489 pixels;
  // with a margin, this much of the page lets it show whole at its own size.
  const windowWidth = 540;
  const windowHeight = 505;

  function showOnly(element) {
    for (const part of [loading, screen, message, ended]) part.hidden = part !== element;
  }

  // The page's word when the program cannot run; where trying again may
  // help (a download dropped), a button for it.
  function fail(text, { retry = false } = {}) {
    running = false;
    const words = document.createElement('p');
    words.textContent = text;
    message.replaceChildren(words);
    showOnly(message);
    if (!retry) return;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Try again';
    again.addEventListener('click', () => location.reload());
    message.append(again);
    again.focus();
  }

  // --- The program fitted to what shows of the page ----------------------
  //
  // Where what shows is smaller than the main window (a narrow browser
  // window, the page zoomed, a phone, a phone's on-screen keyboard laid over
  // it) the program's screen is drawn smaller, by a CSS transform, until the
  // window fits; its windows keep their own sizes and layout in their own
  // pixels. What shows is the visual viewport at the page's own scale: the
  // layout viewport, less what a keyboard laid over the page hides (where the
  // browser does not lay the page out anew for it, as interactive-widget asks);
  // a pinch zoom is left to the browser.
  let fittedScale = 1;

  function shownArea() {
    const view = window.visualViewport;
    if (!view) return { top: 0, width: innerWidth, height: innerHeight };
    const pinched = Math.abs(view.scale - 1) > 0.01;
    return {
      top: pinched ? 0 : view.offsetTop,
      width: Math.min(innerWidth, view.width * view.scale),
      height: Math.min(innerHeight, view.height * view.scale),
    };
  }

  // Qt takes its screen's size from the element's box as drawn (scaled) and
  // places its windows in the element's own pixels: the element is made
  // 1/scale^2 the size of what shows, so that Qt's screen, drawn at scale, is
  // what shows in the program's own pixels. Qt then centres its windows there
  // (web/windows.cpp) when the element's size changes.
  function fitProgram() {
    const area = shownArea();
    const scale = Math.min(1, area.width / windowWidth, area.height / windowHeight);
    fittedScale = scale;
    screen.style.top = `${area.top}px`;
    screen.style.width = `${area.width / scale / scale}px`;
    screen.style.height = `${area.height / scale / scale}px`;
    screen.style.transform = scale < 1 ? `scale(${scale})` : '';
    placeQtInput();
  }

  // Answers: Qt for WebAssembly (6.8) measures what it needs of the page as
  // drawn (getBoundingClientRect) but places its windows in its screen's own
  // pixels, which under the page's scale disagree: it maps a pointer by the
  // event's offsetX and offsetY, in the target's own pixels, plus the
  // distance between the boxes of the target and of its screen as drawn, and
  // puts a window's client area at the frame it measured as drawn (the frame
  // times the scale): a click on a control landed off it, by up to (1 -
  // scale) times the control's distance from the screen's corner.
  // Seen: Qt 6.8.2 for WebAssembly, in Chromium, Firefox and WebKit, with the
  // program's screen drawn at a scale.
  // Upstream: none found.
  // Can go: when Qt maps pointers and frames in one kind of pixel, or scales
  // its screen itself.
  // Guard: only while the program is drawn smaller (fittedScale < 1), and
  // only for events aimed at Qt's screen.
  //
  // Before Qt sees a pointer event (capturing, at the window), the page gives
  // it the offsets that make Qt's sum the point where Qt takes it to be: in a
  // window's client area, where Qt has put that area plus the point's place
  // in it; elsewhere, the point in the screen's own pixels.
  function pointForQt(event, qtScreen) {
    const origin = qtScreen.getBoundingClientRect();
    const path = event.composedPath();
    const contents = path.find(e => e.classList && e.classList.contains('qt-window-contents'));
    const qtWindow = contents && contents.parentElement;
    if (!qtWindow) {
      return { x: (event.clientX - origin.left) / fittedScale, y: (event.clientY - origin.top) / fittedScale };
    }
    const drawn = contents.getBoundingClientRect();
    const frame = qtWindow.getBoundingClientRect();
    return {
      x:
        parseFloat(qtWindow.style.left) +
        Math.round(drawn.left - frame.left) +
        (event.clientX - drawn.left) / fittedScale,
      y: parseFloat(qtWindow.style.top) + Math.round(drawn.top - frame.top) + (event.clientY - drawn.top) / fittedScale,
    };
  }

  function mapPointerForQt(event) {
    if (fittedScale === 1 || !event.composedPath().includes(screen)) return;
    const target = event.composedPath()[0];
    const qtScreen = qtRoot().querySelector('.qt-screen');
    if (!(target instanceof Element) || !qtScreen) return;
    const point = pointForQt(event, qtScreen);
    const origin = qtScreen.getBoundingClientRect();
    const box = target.getBoundingClientRect();
    Object.defineProperty(event, 'offsetX', { value: point.x - (box.left - origin.left) });
    Object.defineProperty(event, 'offsetY', { value: point.y - (box.top - origin.top) });
  }

  // Answers: Qt for WebAssembly (6.8) puts its hidden input, which takes the
  // keys and which a phone types through, at the focused box's caret in its
  // screen's own pixels, and moves it only as the caret moves: with the
  // program drawn smaller the input stood where the box would be unscaled,
  // below and right of it (beyond what shows, on a phone), and that is where
  // a phone shows its caret and text pop-ups and what iOS scrolls into view.
  // Seen: Qt 6.8.2 for WebAssembly, in Chromium, the program drawn at 0.72
  // in a page 390 wide: the input at 110, 515 for Previous GPA 1, drawn at
  // 55, 373.
  // Upstream: none found.
  // Can go: when Qt places its input in the page's pixels, or scales its
  // screen itself.
  // Guard: only while the program is drawn smaller (fittedScale < 1), and
  // only over a focused control that has an element in Qt's mirror; at the
  // page's own scale Qt's own place is put back.
  //
  // The input is laid over the focused control as drawn, with the control's
  // box, whenever Qt moves it, the focus moves, a window moves or the scale
  // changes. Whole pixels, and only what differs, are written, so the page's
  // own writes settle at once.
  const placeParts = ['left', 'top', 'width', 'height'];
  let inputPlaced = null;
  let qtPlace = {};
  let pagePlace = {};

  // A control's box as drawn, from its mirror element's place in its window.
  function drawnBoxOf(objectName) {
    const element = [...qtRoot().querySelectorAll('.qt-window-a11y-container [id]')].find(
      e => e.id.split('.').pop() === objectName && e.closest('.qt-window').style.display !== 'none',
    );
    if (!element) return null;
    const origin = element.closest('.qt-window-a11y-container').getBoundingClientRect();
    const drawn = name => parseFloat(element.style[name]) * fittedScale;
    return {
      left: origin.left + drawn('left'),
      top: origin.top + drawn('top'),
      width: drawn('width'),
      height: drawn('height'),
    };
  }

  function placeQtInput() {
    const input = qtInput();
    if (!input) return;
    if (inputPlaced !== input) {
      inputPlaced = input;
      qtPlace = {};
      pagePlace = {};
      new MutationObserver(placeQtInput).observe(input, { attributes: true, attributeFilter: ['style'] });
    }
    // What differs from where the page put it, Qt has written.
    for (const part of placeParts) {
      if (input.style[part] !== pagePlace[part]) qtPlace[part] = input.style[part];
    }
    const box = fittedScale < 1 && focused && drawnBoxOf(focused.id);
    for (const part of placeParts) {
      const wanted = box ? `${Math.round(box[part])}px` : qtPlace[part];
      if (input.style[part] !== wanted) input.style[part] = wanted;
      pagePlace[part] = input.style[part];
    }
  }

  function followShownArea() {
    fitProgram();
    window.addEventListener('resize', fitProgram);
    if (window.visualViewport) {
      visualViewport.addEventListener('resize', fitProgram);
      visualViewport.addEventListener('scroll', fitProgram);
    }
    const pointerEvents = ['down', 'move', 'up', 'cancel', 'enter', 'leave'];
    for (const type of [...pointerEvents.map(name => `pointer${name}`), 'wheel']) {
      window.addEventListener(type, mapPointerForQt, { capture: true, passive: true });
    }
  }

  // What the page cannot do without. The program draws on a 2D canvas: WebGL
  // is not needed, and a browser without it (a virtual machine, old
  // graphics, a locked-down school machine) runs it too.
  function browserLacks() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function') {
      return 'Tallisk cannot run in this browser: it does not offer WebAssembly, or it is turned off.';
    }
    return null;
  }

  // The module, compiled while it arrives, its bytes counted on the way for
  // the bar. The page knows the module's size, since a compressed response
  // does not tell it.
  async function fetchModule() {
    const total = Number(document.body.dataset.wasmBytes) || 0;
    const response = await fetch(document.body.dataset.module);
    if (!response.ok) throw new Error(`tallisk.wasm: ${response.status} ${response.statusText}`);
    let received = 0;
    const counted = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, stream) {
          received += chunk.length;
          if (total) progress.value = Math.min(received / total, 1);
          stream.enqueue(chunk);
        },
      }),
    );
    return WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
  }

  // Once the program runs, the site is kept for the next visit, which then
  // starts with or without a connection (service-worker.js). Its files come
  // from the browser's cache, where this visit left them.
  function keepSite() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js').catch(error => {
      console.warn(`Tallisk will need a connection next time: ${error.message || error}`);
    });
  }

  // The documents lie beside the program in its file system, as on the
  // desktop; one the site lacks is simply not there.
  async function fetchDocuments() {
    const fetched = await Promise.all(
      helpDocuments.map(async name => {
        const response = await fetch(name);
        return response.ok ? { name, text: new Uint8Array(await response.arrayBuffer()) } : null;
      }),
    );
    return fetched.filter(found => found);
  }

  function closeDocument() {
    documentView.hidden = true;
    focusProgram();
  }

  // A help document as plain text: in a new tab, or where the browser
  // refuses one, in a view on the page.
  function showDocument(name, text) {
    const url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    const tab = window.open(url, '_blank');
    if (tab) {
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return 'tab';
    }
    URL.revokeObjectURL(url);
    document.getElementById('document-title').textContent = name;
    document.getElementById('document-text').textContent = new TextDecoder().decode(text);
    documentView.hidden = false;
    document.getElementById('document-text').focus();
    return 'page';
  }

  // The end: the window goes, with Qt's own text box on the page, so no key
  // or click reaches the program.
  function programEnded() {
    if (!screen.isConnected) return;
    running = false;
    screen.replaceChildren();
    screen.remove();
    for (const leftover of document.querySelectorAll('body > input')) leftover.remove();
    documentView.hidden = true;
    showOnly(ended);
    ended.querySelector('a').focus();
  }

  // Qt keeps its windows in a shadow root of its own within the screen.
  function qtRoot() {
    const host = screen.querySelector('#qt-shadow-container');
    return (host && host.shadowRoot) || screen;
  }

  // Keys go to the program at once, without a click on it first: Qt's
  // input, described as the control with the program's focus, takes them;
  // before the program has said which that is, the canvas of the window on
  // top (Qt hides a closed menu's window rather than taking it away).
  function focusProgram() {
    const input = qtInput();
    if (focused && input) return input.focus({ preventScroll: true });
    const windows = [...qtRoot().querySelectorAll('.qt-window')].filter(w => w.style.display !== 'none');
    windows.sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex));
    const top = windows.pop();
    const canvas = top && top.querySelector('canvas');
    if (canvas) canvas.focus({ preventScroll: true });
  }

  // The keyboard is never lost: whenever the page's focus falls to the page
  // itself (the focused menu taken away by Esc, a click on the grey
  // background), it goes back to the program's window on top: at once,
  // before the next key can arrive, and again at the next frame, since a
  // focused element Qt hides loses the focus only once the browser lays the
  // page out. A page's own view (a help document) keeps the focus, and so
  // does another tab or window, where the page's focus stays as it was.
  function regainKeyboard() {
    const regain = () => {
      const lost = !document.activeElement || document.activeElement === document.body;
      if (running && documentView.hidden && lost) focusProgram();
    };
    queueMicrotask(regain);
    requestAnimationFrame(regain);
  }

  // Qt mirrors its accessibility tree into the page only once its own
  // hidden "Enable Screen Reader" button is pressed; a screen reader user
  // cannot be expected to find it first, so the page presses it, in every
  // window, as Qt's windows appear in their shadow root.
  function enableScreenReaderSupport() {
    const press = root => {
      for (const button of root.querySelectorAll('button')) {
        if (/screen reader/i.test(button.textContent) && !button.dataset.pressed) {
          button.dataset.pressed = 'yes';
          button.click();
        }
      }
    };
    const watch = root => {
      const update = () => {
        press(root);
        completeMirror(root);
      };
      // Qt writes an element's aria-hidden as its control shows, at times
      // with nothing else changed: what the page hides (a window's title)
      // is hidden again.
      new MutationObserver(update).observe(root, {
        childList: true,
        subtree: true,
        attributes: true,
        attributeFilter: ['aria-hidden'],
      });
      root.addEventListener('focusin', focusFromMirror);
      // A window Qt closes (a menu) is hidden or taken away with the focus in
      // it, which leaves no focusout; a window moved takes the focused control
      // Qt's input lies over with it.
      new MutationObserver(() => {
        regainKeyboard();
        placeQtInput();
      }).observe(root, {
        childList: true,
        subtree: true,
        attributes: true,
        attributeFilter: ['style'],
      });
      update();
    };
    const host = screen.querySelector('#qt-shadow-container');
    if (host && host.shadowRoot) return watch(host.shadowRoot);
    const waitForHost = new MutationObserver(() => {
      const found = screen.querySelector('#qt-shadow-container');
      if (!found || !found.shadowRoot) return;
      waitForHost.disconnect();
      watch(found.shadowRoot);
    });
    waitForHost.observe(screen, { childList: true, subtree: true });
  }

  // What the program tells of its text boxes and course columns (their names,
  // descriptions, texts and rows), which Qt's mirror lacks: kept by the
  // control's objectName and put on Qt's element for it, now and whenever Qt
  // makes its elements again. Only what differs is written, so the page's
  // own writes settle at once.
  const controls = new Map();

  function describeControls(described) {
    for (const control of described) controls.set(control.id, control);
    completeMirror(qtRoot());
  }

  function setAttributeIfNew(element, name, value) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
  }

  function completeMirror(root) {
    showLabels(root);
    showMenus(root);
    hideTitles(root);
    if (!controls.size) return;
    for (const element of root.querySelectorAll('.qt-window-a11y-container [id]')) {
      const control = controls.get(element.id.split('.').pop());
      if (!control) continue;
      if (control.window) {
        showWindow(element, control);
        continue;
      }
      if (control.items) {
        showKeys(element, control.items);
        continue;
      }
      setAttributeIfNew(element, 'aria-label', control.name);
      setAttributeIfNew(element, 'aria-description', control.description);
      if ('value' in control) {
        if (element.value !== control.value) element.value = control.value;
        if (element.readOnly !== control.readOnly) element.readOnly = control.readOnly;
      }
      if (control.rows) showRows(element, control.rows);
    }
  }

  // A window's title is the page's title, Qt's title bar drawn in the page
  // and the text of the window's own element in the mirror: read once, as
  // the page's, unless the window is a dialog, named as one (showWindow).
  function hideTitles(root) {
    for (const bar of root.querySelectorAll('.qt-window > .title-bar')) setAttributeIfNew(bar, 'aria-hidden', 'true');
    for (const element of root.querySelectorAll('.qt-window-a11y-container > [id]')) {
      if (element.id.split('.').length === 2) setAttributeIfNew(element, 'aria-hidden', 'true');
    }
  }

  // A message box is an alert dialog with its message, the splash a dialog,
  // named and described as the program says. The dialog's name is said with
  // it, as the desktop's screen reader says "Tallisk 3.1 dialog", and its
  // texts with its focused control: a label in it that says the same (the
  // splash's product line, which names it, its tagline and small print) is
  // not said again.
  // While the page's element for the dialog holds the focused control's
  // stand-in (standInPlace), that element is the dialog, and Qt's frame is
  // not named again.
  function showWindow(element, control) {
    const frame = element.closest('.qt-window');
    nameAsWindow(frame, standInHolds(control.id) ? null : control);
    const said = [control.name, ...(control.texts || [])].map(text => text.trim());
    for (const shown of frame.querySelectorAll('[data-label-of]')) {
      if (said.includes(shown.textContent.trim())) setAttributeIfNew(shown, 'aria-hidden', 'true');
    }
  }

  // An element as the window the program describes (a dialog or an alert,
  // its name and description), or, given none, as no window.
  function nameAsWindow(element, described) {
    setOrRemove(element, 'role', described ? described.window : '');
    setOrRemove(element, 'aria-label', described ? described.name : '');
    setOrRemove(element, 'aria-description', described ? described.description : '');
  }

  // Keys as the program writes them (Alt+F, Ctrl+N) in WAI-ARIA's words.
  const ariaKeys = keys => keys.replace(/\bCtrl\+/g, 'Control+');

  // Each menu item's keys, as the program gives them, on Qt's item of that
  // name in its bar or menu.
  function showKeys(menu, items) {
    for (const element of menu.querySelectorAll('[role="menuitem"]')) {
      const item = items.find(candidate => candidate.name === element.textContent);
      setOrRemove(element, 'aria-keyshortcuts', ariaKeys(item ? item.keys : ''));
    }
  }

  // Qt's mirror makes each label a read-only text area: an unnamed field
  // to a screen reader, and a stop for its keys. The page takes the area
  // out of the tree and the focus (inert) and shows its text as text, in an
  // element of its own just before it (made again if Qt moves the area).
  function showLabels(root) {
    for (const shown of root.querySelectorAll('[data-label-of]')) {
      const area = shown.nextElementSibling;
      if (!area || area.id !== shown.dataset.labelOf) shown.remove();
    }
    for (const area of root.querySelectorAll('.qt-window-a11y-container textarea')) {
      if (!area.inert) area.inert = true;
      let shown = area.previousElementSibling;
      if (!shown || shown.dataset.labelOf !== area.id) {
        shown = document.createElement('div');
        shown.dataset.labelOf = area.id;
        area.before(shown);
      }
      if (shown.textContent !== area.textContent) shown.textContent = area.textContent;
    }
  }

  // Qt's mirror leaves a menu bar's items beside it, and makes a menu a
  // menu bar too: the items are put in their bar, and a bar with no other
  // control beside it (a menu's own window) is a menu.
  function showMenus(root) {
    const bars = root.querySelectorAll('.qt-window-a11y-container :is([role="menubar"], [role="menu"])');
    for (const bar of bars) {
      const container = bar.closest('.qt-window-a11y-container');
      const alone = !container.querySelector('input, textarea, button:not([role="menuitem"])');
      setAttributeIfNew(bar, 'role', alone ? 'menu' : 'menubar');
      for (const item of [...bar.parentElement.children].filter(e => e.getAttribute('role') === 'menuitem')) {
        bar.append(item);
      }
    }
  }

  // A column is a list of its rows and holds nothing else, as on the desktop:
  // without rows, an empty list (Qt's mirror puts the column's name in its
  // element as text, which was read as the list's one line).
  function showRows(element, rows) {
    setAttributeIfNew(element, 'role', 'list');
    const shown = [...element.childNodes].map(row => row.textContent);
    if (shown.length === rows.length && shown.every((text, i) => text === rows[i])) return;
    element.replaceChildren(
      ...rows.map(text => {
        const row = document.createElement('div');
        row.setAttribute('role', 'listitem');
        row.textContent = text;
        return row;
      }),
    );
  }

  // The control with the program's focus, as the program describes it (its
  // role, name, description, value, caret), put on the hidden input Qt keeps
  // the page's focus on and types through, so that the focused element is
  // heard as that control. Qt's input takes the keys: what it holds is only
  // shown, and set back to the program's text after each key (a character
  // the box refused stays out of it too), never while text is composed.
  let focused = null;
  let program = null;
  let composing = false;

  function qtInput() {
    return document.querySelector('body > input');
  }

  function setOrRemove(element, name, value) {
    if (value) setAttributeIfNew(element, name, value);
    else element.removeAttribute(name);
  }

  // A row is heard as an option, which a browser gives that role only within
  // a list box: the page's own, named as the program names the row's list,
  // takes the input in (aria-owns) while a row has the focus.
  function showWithin(input) {
    // Qt's input lies outside the program's screen, but a screen reader
    // hears it there too (Orca moves onto it as its text changes): in the
    // screen (or the row's list), the application, it keeps the keys for the
    // program rather than browsing the page with them (Chromium).
    input.id = input.id || 'qt-input';
    setOrRemove(screen, 'aria-owns', focused.within ? '' : input.id);
    let list = document.getElementById('focused-within');
    if (!list && !focused.within) return;
    if (!list) {
      list = document.createElement('div');
      list.id = 'focused-within';
      screen.append(list);
    }
    if (focused.within) list.hidden = false;
    if (!focused.within) return list.removeAttribute('aria-owns');
    setAttributeIfNew(list, 'role', focused.within.role);
    setAttributeIfNew(list, 'aria-label', focused.within.name);
    setAttributeIfNew(list, 'aria-owns', input.id);
  }

  // The focused control's name, state, keys and place in its list, as
  // WAI-ARIA has them, on an element that stands for it.
  function nameFocused(element) {
    setOrRemove(element, 'aria-label', focused.name);
    setOrRemove(element, 'aria-readonly', focused.readOnly ? 'true' : '');
    setOrRemove(element, 'aria-keyshortcuts', ariaKeys(focused.keys || ''));
    setOrRemove(element, 'aria-posinset', focused.place ? String(focused.place) : '');
    setOrRemove(element, 'aria-setsize', focused.count ? String(focused.count) : '');
  }

  // The same with its description, on the stand-in alone (showStandIn): a
  // screen reader that finds itself on Qt's input (Firefox's Orca does after
  // a caret move there) reads a description written to the input then as
  // news, which said a message box's message twice.
  function describeFocused(element) {
    nameFocused(element);
    setOrRemove(element, 'aria-description', focused.description);
  }

  function showFocus(input) {
    showWithin(input);
    setOrRemove(input, 'role', focused.role === 'textbox' ? '' : focused.role);
    nameFocused(input);
    // Text being composed (an input method, a phone's keyboard) is the
    // browser's until it is committed: neither text nor caret is touched.
    if (composing) return;
    if (input.value !== focused.value) input.value = focused.value;
    if ('caret' in focused && document.activeElement === input) input.setSelectionRange(focused.caret, focused.caret);
  }

  // Answers: a screen reader hears a focused element again only when the
  // focus moves to another one; Qt's input, renamed as the focus moves from
  // control to control, stays one element: Orca heard only "tab" on each Tab
  // between two boxes or two buttons, and in Chromium on none at all.
  // Seen: Orca 48.1 with Firefox ESR 153 and Chromium 156 (e2e/orca_test.sh),
  // Qt 6.8.2 for WebAssembly; Orca passes over a name change of the object
  // it is on, and Chromium keeps one accessible object for the input
  // whatever is done to it (renamed, given another role, put back in its
  // place and focused again).
  // Upstream: none found.
  // Can go: when Qt gives each control's mirror element the page's focus
  // (then the page need not describe its input at all).
  // Guard: eight stand-ins at most (the one named and those before it), a
  // new one only as the program's focus moves to another control or row.
  //
  // Qt's input, which keeps the page's focus and takes the keys, names as its
  // active descendant a stand-in of the page's own, described as the
  // focused control (the input is named as it, without its description): a
  // new one each time the program's focus moves, which a screen reader hears
  // as the focus moving to it.
  // The stand-ins before the one named now are kept a while (with the
  // window's element or list they lie in): a screen reader still on one, or
  // hearing late of the focus on one, as the next is named would otherwise
  // find itself on nothing, outside the application; Orca then took the
  // keys for browsing the page, or said "invalid grayed".
  const keptStandIns = 8;
  let standIns = 0;
  const standInsShown = [];
  const focusedPart = described => `${described.id} ${described.place || ''}`;

  // The stand-in's place: within the program's screen, an application,
  // where a screen reader leaves the keys to the program whatever control has
  // the focus; a row's within its list; a dialog's control (the splash's, a
  // message box's) within an element of the page's own for its window,
  // described as Qt's frame is (showWindow), so that the window is heard as
  // the focus enters it.
  function standInPlace() {
    const dialog = focused.window;
    if (focused.within) return document.getElementById('focused-within');
    if (!dialog) return screen;
    let shown = windowElementOf(dialog.id);
    if (!shown) {
      shown = document.createElement('div');
      shown.dataset.window = dialog.id;
      screen.append(shown);
    }
    nameAsWindow(shown, dialog);
    return shown;
  }

  const windowElementOf = id =>
    [...screen.querySelectorAll(':scope > [data-window]')].find(e => e.dataset.window === id);

  // Whether the page's element for this window holds the focused control's
  // stand-in.
  function standInHolds(id) {
    const shown = windowElementOf(id);
    return Boolean(shown && standInsShown.length && shown.contains(standInsShown[standInsShown.length - 1]));
  }

  // What no stand-in lies in goes: the windows' elements, and the list is
  // hidden. A window's element the focus has left is a dialog no more (its
  // window has closed, or soon will), though it keeps its stand-ins a while.
  function tidyStandIns() {
    const holds = element => standInsShown.some(standIn => element.contains(standIn));
    const current = standInsShown[standInsShown.length - 1];
    for (const shown of screen.querySelectorAll(':scope > [data-window]')) {
      if (!holds(shown)) shown.remove();
      else if (!shown.contains(current)) nameAsWindow(shown, null);
    }
    const list = document.getElementById('focused-within');
    if (list && !holds(list)) list.hidden = true;
  }

  function showStandIn(input, moved) {
    const place = standInPlace();
    let standIn = document.getElementById(input.getAttribute('aria-activedescendant') || '');
    if (moved || !standIn || standIn.parentElement !== place) {
      standIn = document.createElement('div');
      standIn.id = `focused-control-${++standIns}`;
      standIn.className = 'visually-hidden';
      place.append(standIn);
      standInsShown.push(standIn);
      while (standInsShown.length > keptStandIns) standInsShown.shift().remove();
      tidyStandIns();
      completeMirror(qtRoot());
    }
    setAttributeIfNew(standIn, 'role', focused.role);
    describeFocused(standIn);
    if (standIn.textContent !== (focused.value || '')) standIn.textContent = focused.value || '';
    setAttributeIfNew(input, 'aria-activedescendant', standIn.id);
  }

  function describeFocus(described) {
    const moved = !focused || focusedPart(focused) !== focusedPart(described);
    focused = described;
    const input = qtInput();
    if (input) {
      showFocus(input);
      showStandIn(input, moved);
    }
    placeQtInput();
  }

  function keepProgramText(event) {
    const input = qtInput();
    if (!focused || event.target !== input || event.isComposing) return;
    setTimeout(() => focused && showFocus(input));
  }

  // A mirror element given the page's focus (a screen reader's cursor moved
  // onto it) gives the program's focus to its control; the page's focus goes
  // back to Qt's input, which the program then describes as that control.
  // The same input takes the page's focus from a window's canvas.
  function focusFromMirror(event) {
    const element = event.target;
    // Qt focuses a window's canvas as the window shows or is activated,
    // where the program's focused control is not described.
    if (element.localName === 'canvas' && focused) return focusProgram();
    if (!program || !element.id || !element.closest('.qt-window-a11y-container')) return;
    program.tallisk_focusControl(element.id.split('.').pop());
    const input = qtInput();
    if (input) input.focus({ preventScroll: true });
  }

  // Keys a browser would take for itself (a new window, closing the tab,
  // its help, its menus) go to the program while it runs, where the browser
  // lets a page have them; Qt still sees each one.
  // The letters by their place on the keyboard: Option on a Mac, or another
  // layout, changes the character but not the key.
  function isProgramKey(event) {
    if (event.key === 'F1') return true;
    if (event.ctrlKey && !event.altKey) return ['KeyN', 'KeyW'].includes(event.code);
    return event.altKey && !event.ctrlKey && ['KeyF', 'KeyE', 'KeyH'].includes(event.code);
  }

  function keepProgramKeys(event) {
    if (running && documentView.hidden && isProgramKey(event)) event.preventDefault();
  }

  // Answers: WebKitGTK names the key of Shift+Tab "Unidentified" (GTK's
  // ISO_Left_Tab), which Qt for WebAssembly (6.8) takes for a phone
  // keyboard's key to be typed through its hidden input, and drops: in
  // Epiphany and MiniBrowser Shift+Tab moved the focus nowhere.
  // Seen: WebKitGTK 2.54.5's MiniBrowser (real keys under Xvfb, and
  // WebDriver), Qt 6.8.2 for WebAssembly; not Chromium or Firefox.
  // Upstream: none found.
  // Can go: when WebKitGTK names the key "Tab", or Qt reads a key it cannot
  // name by its place (code).
  // Guard: only a key named "Unidentified" at the Tab key's place, while the
  // program runs; one Tab given for each.
  //
  // Such a key is stopped before Qt hears it, and the same key, named "Tab",
  // with the same modifiers, is given in its place to the element it was
  // for; the browser's own Shift+Tab (the focus out of the page) does not
  // follow.
  function nameUnnamedTab(event) {
    if (!running || event.key !== 'Unidentified' || event.code !== 'Tab') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const { type, shiftKey, ctrlKey, altKey, metaKey, repeat } = event;
    const named = { key: 'Tab', code: 'Tab', shiftKey, ctrlKey, altKey, metaKey, repeat };
    event
      .composedPath()[0]
      .dispatchEvent(new KeyboardEvent(type, { ...named, bubbles: true, cancelable: true, composed: true }));
  }

  // What the program announces (a course added, the GPA with its totals, the
  // entries cleared) goes to the page's live region, which screen readers
  // read out. A sentence said twice in a row is cleared first, so that it is
  // a change the second time too.
  function announce(text) {
    const region = document.getElementById('announcement');
    region.textContent = '';
    setTimeout(() => {
      region.textContent = text;
    }, 100);
  }

  // The keyboard a phone shows for the focused box (digits and a point for
  // the figures, capitals for the grade), on the hidden input Qt types
  // through; nothing it types is corrected or remembered.
  function setKeys(inputMode, capitals) {
    const input = document.querySelector('body > input');
    if (!input) return;
    input.inputMode = inputMode;
    input.setAttribute('autocapitalize', capitals);
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('autocomplete', 'off');
    input.spellcheck = false;
  }

  // A press on the page around the program's windows closes the program's
  // open menus, as a click outside one does on the desktop; Qt hears presses
  // only on its windows (web/press.cpp, PressAroundWindows). The point is
  // given in the screen's own pixels, as Qt has them at any scale.
  function closeMenusOnPressAround(event) {
    if (!running || !window.tallisk.pressAroundWindows) return;
    if (event.composedPath().some(e => e.classList && e.classList.contains('qt-window'))) return;
    const origin = screen.getBoundingClientRect();
    window.tallisk.pressAroundWindows(
      Math.round((event.clientX - origin.left) / fittedScale),
      Math.round((event.clientY - origin.top) / fittedScale),
    );
  }

  // Answers: in WebKit a click on the page beside the program's windows took
  // the page's focus and, it seems, its caret to the page: the focus, given
  // back to Qt's input at once (regainKeyboard), took the next key typed as
  // a keydown with no input event, and the key reached nothing.
  // Seen: WebKitGTK 2.54 (MiniBrowser), with Qt 6.8.2 for WebAssembly.
  // Upstream: none found.
  // Can go: when WebKit gives an input focused from a focusout its caret.
  // Guard: a press on the page around Qt's windows, not on the page's own
  // controls; the focus then stays where it is, in every engine.
  function keepFocusOnPressAround(event) {
    if (!running) return;
    const path = event.composedPath();
    const onWindow = path.some(e => e.classList && e.classList.contains('qt-window'));
    const onPageControl = path.some(e => e === documentView || e === message || e === ended);
    if (!onWindow && !onPageControl) event.preventDefault();
  }

  // The scale the program is drawn at, for the program's placing of its
  // windows (web/windows.cpp).
  const scale = () => fittedScale;

  window.tallisk = {
    showDocument,
    programEnded,
    focusProgram,
    announce,
    describeControls,
    describeFocus,
    focused: () => focused,
    setKeys,
    scale,
  };
  document.addEventListener('input', keepProgramText, true);
  document.addEventListener('compositionstart', () => (composing = true), true);
  document.addEventListener('compositionend', () => (composing = false), true);
  document.getElementById('document-close').addEventListener('click', closeDocument);
  window.addEventListener('keydown', nameUnnamedTab, true);
  window.addEventListener('keyup', nameUnnamedTab, true);
  window.addEventListener('keydown', keepProgramKeys, true);
  document.addEventListener('focusout', regainKeyboard, true);
  document.addEventListener('pointerdown', closeMenusOnPressAround, true);
  document.addEventListener('mousedown', keepFocusOnPressAround, true);
  documentView.addEventListener('keydown', event => {
    if (event.key === 'Escape') closeDocument();
  });

  async function start() {
    followShownArea();
    const lacking = browserLacks();
    if (lacking) return fail(lacking);
    showOnly(loading);
    // The loading bar has the page's focus until the program takes it: a
    // screen reader says what the page is doing and, finding a control
    // focused, does not read the page aloud as it loads (Orca's default),
    // which in Chromium left it browsing the page, taking the student's
    // first keys for its own.
    progress.focus({ preventScroll: true });
    try {
      // The module first, since it takes longest; the documents beside it.
      const module = fetchModule();
      const documents = await fetchDocuments();
      await qtLoad({
        qt: {
          module,
          entryFunction: window.tallisk_entry,
          containerElements: [screen],
          onLoaded: () => {
            running = true;
            showOnly(screen);
            enableScreenReaderSupport();
            requestAnimationFrame(focusProgram);
            keepSite();
          },
          onExit: exit => {
            if (exit.crashed) fail(`Tallisk stopped: ${exit.text || 'an error'}.`);
            else programEnded();
          },
        },
        preRun: [
          instance => {
            program = instance;
            for (const { name, text } of documents) instance.FS.writeFile(`/${name}`, text);
          },
        ],
      });
    } catch (error) {
      console.error(error);
      fail(`Tallisk could not start: ${error.message || error}`, { retry: true });
    }
  }

  start();
})();
