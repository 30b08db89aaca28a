#pragma once
// The page's focus described as the program's: the page (web/page.js) is
// told the focused control, as the desktop's screen reader hears it, and a
// control the page's focus lands on takes the program's focus (web/focus.cpp
// says which peculiarity of Qt for WebAssembly this answers). The browser
// only.

class QMenu;
class QMenuBar;
class QWidget;

namespace web {

// Tells the page the control with the program's focus, if any.
void TellPageFocus();

// Tells the page the focus if this control has it.
void TellPageFocusIfOn(const QWidget* control);

// Tells the page each item a menu, or a menu bar with the keys, highlights;
// once for each menu or bar, however often asked.
void FollowMenu(QMenu* menu);
void FollowMenuBar(QMenuBar* bar);

}  // namespace web
