#pragma once
// A press on the page around the program's windows closes an open menu, as a
// click outside one does on the desktop (web/press.cpp says which
// peculiarity of Qt for WebAssembly this answers). The browser only.

namespace web {

// Offers the page (web/page.js) its function for a press around the windows.
void ClosePopupsOnPressAround();

}  // namespace web
