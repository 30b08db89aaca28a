#include "web/press.h"

#include <emscripten.h>
#include <emscripten/bind.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace web {
namespace {

// --- Menus closed by a press around the windows -----------------------------
//
// Answers: Qt for WebAssembly (6.8) hears a press only on its windows, so a
// click on the page around them left an open menu open, with the keys going
// to it, where on the desktop a click outside a menu closes it.
// Seen: Qt 6.8.2 for WebAssembly in Chromium and Firefox: Alt+F, then a
// click on the grey page; the File menu stayed, and a 7 typed next went to it.
// Upstream: none found.
// Can go: when Qt closes its pop-ups on a press outside its windows.
// Guard: the browser only (Q_OS_WASM); the page (web/page.js) calls it only
// for a press outside Qt's windows, and it acts only while a pop-up is open.
//
// The page is given a function for a press on it around the windows, at
// (x, y) in the pixels of Qt's screen, from its corner: the open pop-up is
// given it as a press outside itself, as on the desktop, where that closes it
// (a menu, with the menus and the menu bar it was opened from, which then
// leaves its keyboard mode too).
void PressAroundWindows(int x, int y) {
  const QPointF at(x, y);
  // Each press takes one pop-up away, and none is left once every top-level
  // widget has been tried; one that stays open ends it.
  for (qsizetype left = QApplication::topLevelWidgets().size(); left > 0; --left) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(at), at, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(popup, &press);
    if (QApplication::activePopupWidget() == popup) return;
  }
}

EMSCRIPTEN_BINDINGS(tallisk_page) { emscripten::function("tallisk_pressAroundWindows", &PressAroundWindows); }

EM_JS(void, OfferPagePressAroundWindows, (), {
  if (globalThis.tallisk) globalThis.tallisk.pressAroundWindows = function(x, y) {
      Module.tallisk_pressAroundWindows(x, y);
    };
});

}  // namespace

void ClosePopupsOnPressAround() { OfferPagePressAroundWindows(); }

}  // namespace web
