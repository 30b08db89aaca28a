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

  // The window is 516 by 441 pixels with Qt's title bar; a screen smaller
  // than this is given a layout viewport this large, which the browser
  // scales down to fit, taps included.
  const windowWidth = 540;
  const windowHeight = 480;

  function showOnly(element) {
    for (const part of [loading, screen, message, ended]) part.hidden = part !== element;
  }

  function fail(text) {
    message.textContent = text;
    showOnly(message);
  }

  function fitViewport() {
    const width = window.screen.width;
    const height = window.screen.height;
    const scale = Math.min(1, width / windowWidth, height / windowHeight);
    const content = scale < 1 ? `width=${Math.ceil(width / scale)}` : 'width=device-width, initial-scale=1';
    document.getElementById('viewport').setAttribute('content', content);
  }

  function browserLacks() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'Tallisk cannot run in this browser: it does not offer WebAssembly, or it is turned off.';
    }
    const canvas = document.createElement('canvas');
    if (!canvas.getContext('webgl2') && !canvas.getContext('webgl')) {
      return 'Tallisk cannot run in this browser: it does not offer WebGL, or it is turned off.';
    }
    return null;
  }

  // The module, fetched with the bar showing how much has arrived, then
  // compiled. The page knows the module's size, since a compressed response
  // does not tell it.
  async function fetchModule() {
    const total = Number(document.body.dataset.wasmBytes) || 0;
    const response = await fetch('tallisk.wasm');
    if (!response.ok) throw new Error(`tallisk.wasm: ${response.status} ${response.statusText}`);
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      if (total) progress.value = Math.min(received / total, 1);
    }
    progress.removeAttribute('value');  // compiling: no measure of how far
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return WebAssembly.compile(bytes);
  }

  // The documents lie beside the program in its file system, as on the
  // desktop; one the site lacks is simply not there.
  async function fetchDocuments() {
    const found = [];
    for (const name of helpDocuments) {
      const response = await fetch(name);
      if (response.ok) found.push({ name, text: new Uint8Array(await response.arrayBuffer()) });
    }
    return found;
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

  // The end: the window goes, so no key or click reaches the program.
  function programEnded() {
    screen.replaceChildren();
    screen.remove();
    showOnly(ended);
    ended.querySelector('a').focus();
  }

  // Qt keeps its windows in a shadow root of its own within the screen.
  function qtRoot() {
    const host = screen.querySelector('#qt-shadow-container');
    return (host && host.shadowRoot) || screen;
  }

  // Keys go to the program at once, without a click on it first: the
  // canvas of the window on top takes them.
  function focusProgram() {
    const windows = [...qtRoot().querySelectorAll('.qt-window')];
    windows.sort((a, b) => Number(a.style.zIndex) - Number(b.style.zIndex));
    const top = windows.pop();
    const canvas = top && top.querySelector('canvas');
    if (canvas) canvas.focus({ preventScroll: true });
  }

  // Qt mirrors its accessibility tree into the page only once its own
  // hidden "enable screen reader" button is pressed; a screen reader user
  // cannot be expected to find it first, so the page presses it for every
  // window as it appears.
  function enableScreenReaderSupport() {
    const root = qtRoot();
    const press = () => {
      for (const button of root.querySelectorAll('button')) {
        if (/screen reader/i.test(button.textContent) && !button.dataset.pressed) {
          button.dataset.pressed = 'yes';
          button.click();
        }
      }
    };
    new MutationObserver(press).observe(root, { childList: true, subtree: true });
    press();
  }

  // What the program announces (a course added, the GPA with its totals, the
  // entries cleared) goes to the page's live region, which screen readers
  // read out. A sentence said twice in a row is cleared first, so that it is
  // a change the second time too.
  function announce(text) {
    const region = document.getElementById('announcement');
    region.textContent = '';
    setTimeout(() => { region.textContent = text; }, 100);
  }

  window.tallisk = { showDocument, programEnded, focusProgram, announce };
  document.getElementById('document-close').addEventListener('click', closeDocument);
  documentView.addEventListener('keydown', event => {
    if (event.key === 'Escape') closeDocument();
  });

  async function start() {
    fitViewport();
    window.addEventListener('resize', fitViewport);
    const lacking = browserLacks();
    if (lacking) return fail(lacking);
    showOnly(loading);
    let documents;
    try {
      documents = await fetchDocuments();
      const module = fetchModule();
      await qtLoad({
        qt: {
          module,
          entryFunction: window.tallisk_entry,
          containerElements: [screen],
          onLoaded: () => {
            showOnly(screen);
            enableScreenReaderSupport();
            requestAnimationFrame(focusProgram);
          },
          onExit: exit => {
            if (exit.crashed) fail(`Tallisk stopped: ${exit.text || 'an error'}.`);
            else programEnded();
          },
        },
        preRun: [instance => {
          for (const { name, text } of documents) instance.FS.writeFile(`/${name}`, text);
        }],
      });
    } catch (error) {
      console.error(error);
      fail(`Tallisk could not start: ${error.message || error}`);
    }
  }

  start();
})();
