#include "web/focus.h"

#include <emscripten.h>
#include <emscripten/bind.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <string>

#include "web/mirror.h"
#include "web/windows.h"

namespace web {
namespace {

// --- The page's focus described as the program's ---------------------------
//
// Answers: Qt for WebAssembly keeps the page's focus on a hidden input of its
// own, through which it takes keys and composed text, whatever control has
// the program's focus, and gives that input no name, role nor value; its
// mirror elements never get the focus. A screen reader heard an unnamed edit
// on every control, and a key typed where its cursor rested on a mirror box
// went to the control with the program's focus instead.
// Seen: Qt 6.8.2 for WebAssembly, in Chromium's and Firefox's accessibility
// trees (document.activeElement the hidden input throughout).
// Upstream: none found.
// Can go: when Qt's WebAssembly platform describes its input as the focused
// control, or moves the page's focus to that control's mirror element.
// Guard: the browser only (Q_OS_WASM).
//
// As the program's focus moves, and as the focused box's text or caret or the
// focused course row changes, the page (web/page.js) is told the focused
// control as the desktop's screen reader hears it, from the same accessible
// interface: its role (as the page's word for it), name, description and
// value, the focused row of a course column, and a message box's message; the
// page puts them on Qt's input, which keeps taking the keys. A mirror element
// the page's focus lands on (a screen reader moved there) hands the
// program's focus to its control, and the page's focus goes back to the
// input, now described as that control.
EM_JS(void, TellPageFocusJson, (const char* json), {
  if (globalThis.tallisk && globalThis.tallisk.describeFocus) {
    globalThis.tallisk.describeFocus(JSON.parse(UTF8ToString(json)));
  }
});

// The page told the focused control's description.
void TellPageFocused(const QJsonObject& described) {
  TellPageFocusJson(QJsonDocument(described).toJson(QJsonDocument::Compact).constData());
}

// The page's (WAI-ARIA's) role for what the program's controls are.
const char* PageRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::EditableText:
      return "textbox";
    case QAccessible::Button:
      return "button";
    case QAccessible::CheckBox:
      return "checkbox";
    case QAccessible::RadioButton:
      return "radio";
    case QAccessible::List:
      return "listbox";
    case QAccessible::ListItem:
      return "option";
    case QAccessible::MenuItem:
      return "menuitem";
    case QAccessible::MenuBar:
      return "menubar";
    case QAccessible::PopupMenu:
      return "menu";
    default:
      return "group";
  }
}

// The accessible child of a control that stands for one of its parts (a
// menu's or a menu bar's item, for its action), or none.
QAccessibleInterface* ChildFor(QAccessibleInterface* control, const QObject* part) {
  for (int i = 0; control && part && i < control->childCount(); ++i) {
    if (QAccessibleInterface* child = control->child(i); child && child->object() == part) return child;
  }
  return nullptr;
}

QJsonObject DescribeFocused(QWidget* focused) {
  QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focused);
  if (!control) return {};
  // A menu bar or a menu with the keys is heard as its highlighted item; a
  // menu bar with a menu open, as the menu's.
  const QAction* highlighted = nullptr;
  if (const auto* bar = qobject_cast<QMenuBar*>(focused)) highlighted = bar->activeAction();
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->activeAction()) {
    control = QAccessible::queryAccessibleInterface(menu);
    highlighted = menu->activeAction();
  } else if (const auto* focusedMenu = qobject_cast<QMenu*>(focused)) {
    highlighted = focusedMenu->activeAction();
  }
  if (QAccessibleInterface* item = ChildFor(control, highlighted)) control = item;
  // A course column is heard as its focused row, with its place.
  if (QAccessibleInterface* row = control->focusChild(); row && row != control && row->isValid()) control = row;
  const QAccessible::Role role = control->role();
  QString description = control->text(QAccessible::Description);
  // A dialog's control says what the dialog does (its message, its texts),
  // as the desktop's screen reader reads it on entering the dialog.
  const QJsonObject window = DescribeWindow(focused->window());
  if (const QString said = WindowSays(window); !said.isEmpty()) {
    description = description.isEmpty() ? said : said + QLatin1Char(' ') + description;
  }
  QJsonObject described{{"id", focused->objectName()},
                        {"role", PageRole(role)},
                        {"name", control->text(QAccessible::Name)},
                        {"description", description},
                        {"value", role == QAccessible::EditableText ? control->text(QAccessible::Value) : QString()},
                        {"readOnly", role == QAccessible::EditableText && control->state().readOnly},
                        {"keys", role == QAccessible::MenuItem ? control->text(QAccessible::Accelerator) : QString()}};
  if (QAccessibleTextInterface* text = control->textInterface(); text && role == QAccessible::EditableText) {
    described["caret"] = text->cursorPosition();
  }
  // A control in a dialog (the splash, a message box) is heard within it.
  if (!window.isEmpty()) described["window"] = window;
  // A row is heard within its list, at its place in it.
  if (QAccessibleInterface* list = control->parent(); list && role == QAccessible::ListItem) {
    described["within"] = QJsonObject{{"role", PageRole(list->role())}, {"name", list->text(QAccessible::Name)}};
    described["place"] = list->indexOfChild(control) + 1;
    described["count"] = list->childCount();
  }
  return described;
}

// While a menu is open its highlighted item has the keys: the page's input
// is described as that item, with its keys; once the menu closes, as the
// focused control again.
void TellPageMenuItem(QWidget* menu, const QAction* action) {
  QAccessibleInterface* item = ChildFor(QAccessible::queryAccessibleInterface(menu), action);
  if (!item) return;
  const QString name = item->text(QAccessible::Name);
  const QJsonObject described{{"id", menu->objectName() + QLatin1Char('/') + name},
                              {"role", PageRole(item->role())},
                              {"name", name},
                              {"description", QString()},
                              {"value", QString()},
                              {"keys", item->text(QAccessible::Accelerator)}};
  TellPageFocused(described);
}

// The control named (its objectName) takes the program's focus, if it is
// shown, can take the focus and is in a window not blocked by a message box.
void FocusControl(const std::string& objectName) {
  const QString wanted = QString::fromStdString(objectName);
  const QWidget* modal = QApplication::activeModalWidget();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!IsProgramWindow(window) || !window->isVisible() || (modal && modal != window)) continue;
    QWidget* control = window->findChild<QWidget*>(wanted);
    if (!control || !control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus) continue;
    window->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
    return;
  }
}

EMSCRIPTEN_BINDINGS(tallisk_focus) { emscripten::function("tallisk_focusControl", &FocusControl); }

}  // namespace

void TellPageFocus() {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return;
  const QJsonObject described = DescribeFocused(focused);
  if (!described.isEmpty()) TellPageFocused(described);
}

void FollowMenu(QMenu* menu) {
  if (menu->property("tallisk_focus_followed").toBool()) return;
  menu->setProperty("tallisk_focus_followed", true);
  QObject::connect(menu, &QMenu::hovered, menu, [menu](QAction* action) { TellPageMenuItem(menu, action); });
  QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] { QTimer::singleShot(0, menu, [] { TellPageFocus(); }); });
}

void FollowMenuBar(QMenuBar* bar) {
  if (bar->property("tallisk_focus_followed").toBool()) return;
  bar->setProperty("tallisk_focus_followed", true);
  QObject::connect(bar, &QMenuBar::hovered, bar, [bar](QAction* action) {
    if (bar->hasFocus()) TellPageMenuItem(bar, action);
  });
}

void TellPageFocusIfOn(const QWidget* control) {
  if (control->hasFocus()) TellPageFocus();
}

}  // namespace web
