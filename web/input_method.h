#pragma once
// Keeps the text an input method sends out of a control that takes none: a
// read-only box, a disabled one.
//
// Answers: Qt for WebAssembly (6.8) types through a hidden input of the
// page's, which it focuses for whatever control has the focus, read-only or
// not, and sends what the browser puts in it to that control as an input
// method's text (QInputMethodEvent), never asking whether the control takes
// input methods; and QLineEdit inserts such text even while read-only (only
// its key handling checks). A key the read-only GPA box refused went on to
// the hidden input and into the box: "4" typed there after Tab, Shift+Tab
// or a click showed "4".
// Seen: Qt 6.8.2 for WebAssembly, in Chromium, Firefox and WebKitGTK, every
// time (a click in the GPA box and a 4 typed: "3.083" became "3.0483").
// Upstream: none found.
// Can go: when Qt's WebAssembly input context sends text only to a control
// that accepts input methods (Qt::ImEnabled), as the desktop's input methods
// do, or QLineEdit refuses an input method's text while read-only
// (platform/canary_test asks the second and says "can go" then).
// Guard: installed in the browser only (web/browser.cpp); no desktop input
// method sends to a control that takes none.

namespace web {

// Drops every input method event sent to a widget that takes no input method
// (Qt::WA_InputMethodEnabled unset, as QLineEdit leaves it while read-only)
// or is disabled. Needs the QApplication to exist; running it again does
// nothing.
void RefuseInputMethodWhereNotTaken();

}  // namespace web
