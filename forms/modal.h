#pragma once
// A modal window without an event loop of its own: the browser has none to
// give it, and Qt's exec() would need the whole module built with Asyncify.

#include <functional>

class QDialog;

// Shows dialog modal to the whole program and returns at once. Once it has
// closed, it is destroyed and then `then` runs, in that order, as after
// exec() returned: in the browser a window destroyed after another took the
// keyboard would take the page's focus with it. Takes ownership of dialog.
void ShowModal(QDialog* dialog, std::function<void()> then);
