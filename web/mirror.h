#pragma once
// Qt's accessibility mirror in the page completed: the page (web/page.js) is
// given the names, descriptions, texts and rows of the controls, the
// windows' roles and the menus' keys (web/mirror.cpp says which peculiarity
// of Qt for WebAssembly this answers). The browser only.

class QJsonObject;
class QString;
class QWidget;

namespace web {

// A window the page shows as a dialog (a message box as an alert, the
// splash as a dialog), named as the program names it; empty for any other.
// A dialog's texts (its labels but the one naming it) are given with it,
// for the page to leave unsaid where its focused control says them.
QJsonObject DescribeWindow(const QWidget* window);

// What a window, as DescribeWindow describes it, says as the focus enters
// it, after its name: a message box's message, a dialog's texts; nothing
// for any other.
QString WindowSays(const QJsonObject& described);

// Describes every program window's controls to the page as it shows, and
// again after each change. Needs the QApplication to exist; call it once.
void CompleteMirror();

}  // namespace web
