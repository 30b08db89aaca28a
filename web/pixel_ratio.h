#pragma once
// The windows redrawn sharp when the device pixel ratio changes (web/
// pixel_ratio.cpp says which peculiarity of Qt for WebAssembly this
// answers). The browser only.

namespace web {

// Watches the page's pixel ratio for the rest of the program's run; call it
// once.
void RedrawAtEachPixelRatio();

}  // namespace web
