#pragma once
// What the program does differently in a browser (Qt for WebAssembly), set
// up here from the parts beside it in web/; elsewhere these do nothing.

class QString;

namespace web {

// Sets the program up for the browser page it runs in: its fonts, no typed
// text in a box that takes none (web/input_method.h), menus closed by a
// press around the windows (web/press.h), its windows at their own size,
// centred and given the keyboard as they show (web/windows.h) and redrawn
// at a new pixel ratio (web/pixel_ratio.h), the page's copy of the controls
// for screen readers completed (web/mirror.h), the page's focus described as
// the program's (web/focus.h), and the page told when the program ends.
// Needs the QApplication to exist.
void SetUpForBrowser();

// Says a sentence through the page's live region, which a screen reader
// reads out in the browser.
void AnnounceInPage(const QString& sentence);

}  // namespace web
