#pragma once
// What a screen reader is told of the windows, beyond Qt's own account: the
// interfaces for line edits, menu items and message boxes (platform/) and for
// the course columns (coursetable/), installed together by one call. It lives
// here, in the first folder that sees both: platform/ comes before
// coursetable/, which it cannot include.

// Installs every interface; call it once the application object exists and
// before any window is built. Running it again does nothing.
void InstallAccessibility();
