#pragma once
// What the program does differently in a browser (Qt for WebAssembly), all
// here; elsewhere these do nothing.

class QString;

namespace platform {

// Sets the program up for the browser page it runs in: its fonts, no typed
// text in a box that takes none (platform/input_method.h), its
// windows at their own size, centred and given the keyboard as they show,
// the page's copy of the controls for screen readers completed, and the page
// told when the program ends. Needs the QApplication to exist.
void SetUpForBrowser();

// Says a sentence through the page's live region, which a screen reader
// reads out in the browser.
void AnnounceInPage(const QString& sentence);

}  // namespace platform
