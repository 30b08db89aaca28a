#pragma once
// Qt's accessibility mirror in the page completed: the page (web/page.js) is
// given the names, descriptions, texts and rows of the controls, the
// windows' roles and the menus' keys (web/mirror.cpp says which peculiarity
// of Qt for WebAssembly this answers). The browser only.

class QJsonObject;
class QWidget;

namespace web {

// A window the page shows as a dialog (a message box as an alert, the
// splash as a dialog), named as the program names it; empty for any other.
QJsonObject DescribeWindow(const QWidget* window);

// Describes every program window's controls to the page as it shows, and
// again after each change. Needs the QApplication to exist; call it once.
void CompleteMirror();

}  // namespace web
