#include "web/pixel_ratio.h"

#include <emscripten.h>
#include <emscripten/bind.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QWidget>

namespace web {
namespace {

// --- Windows redrawn sharp at a new pixel ratio ---------------------------
//
// Answers: Qt for WebAssembly (6.8) sizes a window's canvas for the device
// pixel ratio only when the window's geometry changes, while its backing
// store follows the ratio at the next paint: after the ratio alone changed
// (the browser window taken to another monitor, the page zoomed with the
// windows staying where they were) each canvas kept its old pixels, and the
// program drew blurred or cut off.
// Seen: Qt 6.8.2 for WebAssembly, in Chromium and Firefox.
// Upstream: none found (Qt's compositor notes the missing change event).
// Can go: when Qt resizes a window's canvas as the device pixel ratio changes.
// Guard: the browser only (Q_OS_WASM); acts only when the ratio Qt's screen
// reports has changed since the last time.
//
// The page tells the program whenever the ratio may have changed (a
// resolution media query no longer matching, the visual viewport's scale);
// every window shown is then moved by a pixel and back, which sizes its
// canvas anew, and repainted.
void RedrawAtNewPixelRatio() {
  static qreal drawnAt = 0;
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  if (qFuzzyCompare(ratio, drawnAt)) return;
  drawnAt = ratio;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    const QPoint at = widget->pos();
    widget->move(at + QPoint(1, 0));
    widget->move(at);
    widget->update();
  }
}

EMSCRIPTEN_BINDINGS(tallisk_web) { emscripten::function("tallisk_pixelRatioChanged", &RedrawAtNewPixelRatio); }

// The query matches the ratio of the moment, so it changes once and is then
// asked anew for the next ratio: one listener at a time.
EM_JS(void, WatchPixelRatio, (), {
  function changed() { Module.tallisk_pixelRatioChanged(); }
  function watch() {
    const query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
    query.addEventListener('change',
                           function() {
                             changed();
                             watch();
                           },
                           {once : true});
  }
  watch();
  if (globalThis.visualViewport) visualViewport.addEventListener('resize', changed);
});

}  // namespace

void RedrawAtEachPixelRatio() { WatchPixelRatio(); }

}  // namespace web
