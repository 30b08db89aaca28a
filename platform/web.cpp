#include "platform/web.h"

#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten.h>
#include <emscripten/bind.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMargins>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointF>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <string>

#include "platform/input_method.h"
#endif

namespace platform {

#ifdef Q_OS_WASM
namespace {

// The page (web/page.js) shows that the program has ended, with a link to
// start it again, and takes the window away so nothing reaches it after.
EM_JS(void, TellPageProgramEnded, (), {
  if (globalThis.tallisk && globalThis.tallisk.programEnded) globalThis.tallisk.programEnded();
});

// Answers: Qt for WebAssembly (6.8) mirrors the controls into the page for
// screen readers, but passes no announcement on (QAccessibleAnnouncementEvent
// goes nowhere): the page's live region (web/page.js) says the sentence.
// Seen: Qt 6.8.2 for WebAssembly.
// Upstream: none found.
// Can go: when Qt's WebAssembly platform turns announcements into a live
// region of its own.
// Guard: the browser only (Q_OS_WASM).
EM_JS(void, TellPageAnnouncement, (const char* sentence), {
  if (globalThis.tallisk && globalThis.tallisk.announce) globalThis.tallisk.announce(UTF8ToString(sentence));
});

// The browser offers Qt no fonts of its own, and Qt's built-in one is laid
// out wider than the Arial and Times New Roman the windows are drawn for:
// text would be cut. The metric-compatible Liberation fonts, embedded at
// build time (web/site.cmake), stand in for them as they do on Linux.
void UseEmbeddedFonts() {
  for (const char* face : {"Sans-Regular", "Sans-Bold", "Serif-Regular", "Serif-Bold"}) {
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Liberation%1.ttf").arg(QLatin1String(face)));
  }
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

// Answers: Qt for WebAssembly (6.8) types through a hidden input of the
// page's, which it gives no inputmode nor any other hint: a phone offered
// letters for the hours and GPA boxes, and capitalised and corrected what
// was typed.
// Seen: Qt 6.8.2 for WebAssembly, in Chromium and Firefox.
// Upstream: none found.
// Can go: when Qt's WebAssembly input context carries a box's input method
// hints to its input.
// Guard: the browser only (Q_OS_WASM).
//
// As the focus moves, the page (web/page.js) is told what keyboard the
// focused control asks for (its input method hints), as an input's
// inputmode and autocapitalize.
EM_JS(void, TellPageKeys, (const char* inputMode, const char* capitals), {
  if (globalThis.tallisk && globalThis.tallisk.setKeys) {
    globalThis.tallisk.setKeys(UTF8ToString(inputMode), UTF8ToString(capitals));
  }
});

void AskForKeysOf(const QWidget* focused) {
  const Qt::InputMethodHints hints = focused ? focused->inputMethodHints() : Qt::ImhNone;
  if (hints & Qt::ImhDigitsOnly) return TellPageKeys("numeric", "off");
  if (hints & Qt::ImhFormattedNumbersOnly) return TellPageKeys("decimal", "off");
  if (hints & (Qt::ImhPreferUppercase | Qt::ImhUppercaseOnly)) return TellPageKeys("text", "characters");
  TellPageKeys("text", "off");
}

// The scale the page draws the program at (1, or less where the page is
// smaller than the main window).
EM_JS(double, PageScale, (),
      { return globalThis.tallisk && globalThis.tallisk.scale ? globalThis.tallisk.scale() : 1; });

// The program's own windows: the main window, the splash, the message boxes;
// not the menus, tool tips and other pop-ups Qt makes top-level too.
bool IsProgramWindow(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// --- Windows at their own size, centred, with the keyboard -----------------
//
// Answers four behaviours of Qt for WebAssembly:
// - show() makes a plain top-level window full-screen (the platform asks
//   ShowIsFullScreen), unless the program calls showNormal(): the fixed-size
//   main window sat in the page's top left corner under a page-wide menu bar.
// - A window that shows is not made the active one, so the keys the page
//   hands Qt had no window to go to ("Unexpected null receiver"): the splash,
//   which a key closes, waited for a click.
// - The frame (Qt's title bar, drawn in the page) is learnt only from a move
//   or resize after it is drawn; one learnt while the window was hidden is
//   none, so a window centred by it stood half a title bar too high.
// - A window keeps its place when the page changes size: with the browser
//   window made narrower, the main window stood off the page's right edge.
// Seen: Qt 6.8.2 for WebAssembly (emscripten 3.1.69) in Chromium 156.
// Upstream: none found; the full-screen default is deliberate for programs
// that are one window filling the page.
// Can go: the first part when the windows are shown with showNormal(), the
// second when Qt activates a window it shows, the third when Qt learns the
// frame as the window shows, the fourth when Qt keeps windows on a screen
// that changes size.
// Guard: WebAssembly only (Q_OS_WASM); no other platform asks full screen.
//
// A program window about to show full-screen or maximised is put back to its
// normal state before it shows (Qt announces the state first), so it never
// shows page-wide; once shown it is centred on the page, title bar included,
// and activated. When the page changes size (the browser window resized, a
// phone turned), Qt's screen follows it but no window moves: every program
// window shown is centred again.
class WindowsAtOwnSize : public QObject {
 public:
  explicit WindowsAtOwnSize(QObject* parent) : QObject(parent) {
    connect(QGuiApplication::primaryScreen(), &QScreen::availableGeometryChanged, this, [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (IsProgramWindow(widget) && widget->isVisible()) CentreOnPage(widget);
      }
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget->windowType() == Qt::Popup) PlaceBesideDrawnOwner(widget);
    if (!IsProgramWindow(widget)) return false;
    if (event->type() == QEvent::WindowStateChange && !widget->isVisible()) KeepNormal(widget);
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      QTimer::singleShot(0, widget, [widget] {
        CentreOnPage(widget);
        widget->activateWindow();
      });
    }
    return false;
  }

 private:
  // The frame is asked of the shown window itself, and the window placed by
  // its client area, which needs no frame Qt may have learnt wrong. Qt
  // measures the frame as the page draws it, which is the frame times the
  // scale the page draws the program at (web/page.js, which also answers
  // what else that scale does to Qt): the window is centred by its frame in
  // its own pixels. A window larger than the page keeps its title bar and
  // left edge on it.
  static void CentreOnPage(QWidget* widget) {
    const QWindow* window = widget->windowHandle();
    if (!window) return;
    const QMargins frame = window->frameMargins();
    const QRect page = window->screen()->availableGeometry();
    QRect whole = QRect(QPoint(), widget->size()).marginsAdded(frame / PageScale());
    whole.moveCenter(page.center());
    whole.moveTopLeft(QPoint(std::max(whole.left(), page.left()), std::max(whole.top(), page.top())));
    widget->setGeometry(QRect(whole.topLeft() + QPoint(frame.left(), frame.top()), widget->size()));
  }

  // How far from where Qt takes a window's client area to be the page draws
  // it: Qt puts the area inside the frame it measured as drawn, which under
  // the page's scale is the frame times the scale, while the frame itself is
  // drawn in the window's own pixels.
  static QPoint DrawnClientOffset(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (!handle) return {};
    const QMargins frame = handle->frameMargins();
    const qreal scale = PageScale();
    return QPoint(qRound(frame.left() / scale) - frame.left(), qRound(frame.top() / scale) - frame.top());
  }

  // A pop-up (a menu) is placed by Qt where its owner's client area would be,
  // and drawn without a frame: under the page's scale it is moved to where
  // that area is drawn, so that a menu opens below the menu bar rather than
  // over it.
  static void PlaceBesideDrawnOwner(QWidget* popup) {
    const QWidget* owner = popup->parentWidget() ? popup->parentWidget()->window() : nullptr;
    if (!owner || !IsProgramWindow(owner)) return;
    const QPoint offset = DrawnClientOffset(owner);
    if (offset.isNull()) return;
    // Once Qt has placed and sized it, which it does after it shows.
    QTimer::singleShot(0, popup, [popup, offset] {
      popup->move(popup->pos() + offset);
      popup->update();  // Qt's canvas is cleared when the window moves
    });
  }

  static void KeepNormal(QWidget* widget) {
    constexpr Qt::WindowStates kPageWide = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Setting the state announces it again, now without either: no loop.
    if (widget->windowState() & kPageWide) widget->setWindowState(widget->windowState() & ~kPageWide);
  }
};

// --- Menus closed by a press around the windows -----------------------------
//
// Answers: Qt for WebAssembly (6.8) hears a press only on its windows, so a
// click on the page around them left an open menu open, with the keys going
// to it, where on the desktop a click outside a menu closes it.
// Seen: Qt 6.8.2 for WebAssembly in Chromium and Firefox: Alt+F, then a
// click on the grey page; the File menu stayed, and a 7 typed next went to it.
// Upstream: none found.
// Can go: when Qt closes its pop-ups on a press outside its windows.
// Guard: the browser only (Q_OS_WASM); the page (web/page.js) calls it only
// for a press outside Qt's windows, and it acts only while a pop-up is open.
//
// The page is given a function for a press on it around the windows, at
// (x, y) in the pixels of Qt's screen, from its corner: the open pop-up is
// given it as a press outside itself, as on the desktop, where that closes it
// (a menu, with the menus and the menu bar it was opened from, which then
// leaves its keyboard mode too).
void PressAroundWindows(int x, int y) {
  const QPointF at(x, y);
  // Each press takes one pop-up away, and none is left once every top-level
  // widget has been tried; one that stays open ends it.
  for (qsizetype left = QApplication::topLevelWidgets().size(); left > 0; --left) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return;
    QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(at), at, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(popup, &press);
    if (QApplication::activePopupWidget() == popup) return;
  }
}

EMSCRIPTEN_BINDINGS(tallisk_page) { emscripten::function("tallisk_pressAroundWindows", &PressAroundWindows); }

EM_JS(void, OfferPagePressAroundWindows, (), {
  if (globalThis.tallisk) globalThis.tallisk.pressAroundWindows = function(x, y) {
      Module.tallisk_pressAroundWindows(x, y);
    };
});

// --- Windows redrawn sharp at a new pixel ratio ---------------------------
//
// Answers: Qt for WebAssembly (6.8) sizes a window's canvas for the device
// pixel ratio only when the window's geometry changes, while its backing
// store follows the ratio at the next paint: after the ratio alone changed
// (the browser window taken to another monitor, the page zoomed with the
// windows staying where they were) each canvas kept its old pixels, and the
// program drew blurred or cut off.
// Seen: Qt 6.8.2 for WebAssembly, in Chromium and Firefox.
// Upstream: none found (Qt's compositor notes the missing change event).
// Can go: when Qt resizes a window's canvas as the device pixel ratio changes.
// Guard: the browser only (Q_OS_WASM); acts only when the ratio Qt's screen
// reports has changed since the last time.
//
// The page tells the program whenever the ratio may have changed (a
// resolution media query no longer matching, the visual viewport's scale);
// every window shown is then moved by a pixel and back, which sizes its
// canvas anew, and repainted.
void RedrawAtNewPixelRatio() {
  static qreal drawnAt = 0;
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  if (qFuzzyCompare(ratio, drawnAt)) return;
  drawnAt = ratio;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    const QPoint at = widget->pos();
    widget->move(at + QPoint(1, 0));
    widget->move(at);
    widget->update();
  }
}

EMSCRIPTEN_BINDINGS(tallisk_web) { emscripten::function("tallisk_pixelRatioChanged", &RedrawAtNewPixelRatio); }

// The query matches the ratio of the moment, so it changes once and is then
// asked anew for the next ratio: one listener at a time.
EM_JS(void, WatchPixelRatio, (), {
  function changed() { Module.tallisk_pixelRatioChanged(); }
  function watch() {
    const query = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
    query.addEventListener('change',
                           function() {
                             changed();
                             watch();
                           },
                           {once : true});
  }
  watch();
  if (globalThis.visualViewport) visualViewport.addEventListener('resize', changed);
});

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

// What the window holding the focus says first: a message box's message
// (its accessible value, platform/messagebox_accessible), else nothing.
QString WindowMessage(const QWidget* focused) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(focused->window());
  return window && window->role() == QAccessible::AlertMessage ? window->text(QAccessible::Value) : QString();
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
  if (const QString message = WindowMessage(focused); !message.isEmpty()) {
    description = description.isEmpty() ? message : message + QLatin1Char(' ') + description;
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
  // A row is heard within its list, at its place in it.
  if (QAccessibleInterface* list = control->parent(); list && role == QAccessible::ListItem) {
    described["within"] = QJsonObject{{"role", PageRole(list->role())}, {"name", list->text(QAccessible::Name)}};
    described["place"] = list->indexOfChild(control) + 1;
    described["count"] = list->childCount();
  }
  return described;
}

void TellPageFocus() {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return;
  const QJsonObject described = DescribeFocused(focused);
  if (!described.isEmpty()) TellPageFocusJson(QJsonDocument(described).toJson(QJsonDocument::Compact).constData());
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
  TellPageFocusJson(QJsonDocument(described).toJson(QJsonDocument::Compact).constData());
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

// --- Qt's accessibility mirror completed --------------------------------
//
// Answers: Qt for WebAssembly mirrors a window's controls into the page for
// screen readers once the window shows, but names a text box only by its
// `name` attribute (which no screen reader reads), carries no box's text,
// gives an item view its name and none of its rows, and is never updated
// after: it acts on accessibility events only while an assistive technology
// is active, which it never reports.
// Seen: Qt 6.8.2 for WebAssembly, in Chromium's, Firefox's and WebKit's
// accessibility trees.
// Upstream: none found.
// Can go: when Qt's mirror names text boxes, carries their values and an
// item view's rows, and follows their changes.
// Guard: the browser only (Q_OS_WASM).
//
// As a window shows, and once after each change to a text box or to the
// course rows, the page (web/page.js) is given every such control's name,
// description and text, or its rows as a screen reader hears them; the page
// puts them on Qt's elements, now and whenever Qt makes them again.
EM_JS(void, TellPageControls, (const char* json), {
  if (globalThis.tallisk && globalThis.tallisk.describeControls) {
    globalThis.tallisk.describeControls(JSON.parse(UTF8ToString(json)));
  }
});

QJsonObject DescribeControl(const QWidget* control, QAccessibleInterface* accessible) {
  QJsonObject described{{"id", control->objectName()},
                        {"name", accessible->text(QAccessible::Name)},
                        {"description", accessible->text(QAccessible::Description)}};
  if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
    described["value"] = box->text();
    described["readOnly"] = box->isReadOnly() || !box->isEnabled();
  } else {
    QJsonArray rows;
    for (int i = 0; i < accessible->childCount(); ++i) rows.append(accessible->child(i)->text(QAccessible::Name));
    described["rows"] = rows;
  }
  return described;
}

// A window the page shows as a dialog: a message box as an alert, with its
// message (its accessible value, platform/messagebox_accessible), a dialog
// (the splash) as a dialog; named as the program names it. Qt's mirror
// gives a window an element with the window's own id; the main window is
// no dialog and is named by the page's title alone.
QJsonObject DescribeWindow(const QWidget* window) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(window));
  if (!accessible) return {};
  const QAccessible::Role role = accessible->role();
  if (role != QAccessible::AlertMessage && role != QAccessible::Dialog) return {};
  const bool alert = role == QAccessible::AlertMessage;
  const QString id =
      window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
  return {{"id", id},
          {"window", alert ? "alertdialog" : "dialog"},
          {"name", accessible->text(QAccessible::Name)},
          {"description", alert ? accessible->text(QAccessible::Value) : accessible->text(QAccessible::Description)}};
}

// A menu bar's or a menu's items with their keys (the mnemonic or the
// shortcut, as the desktop's screen reader hears them), which Qt's mirror
// leaves out.
QJsonObject DescribeMenu(QWidget* menu) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
  if (!accessible) return {};
  QJsonArray items;
  for (int i = 0; i < accessible->childCount(); ++i) {
    QAccessibleInterface* item = accessible->child(i);
    if (!item || item->role() != QAccessible::MenuItem) continue;
    items.append(QJsonObject{{"name", item->text(QAccessible::Name)}, {"keys", item->text(QAccessible::Accelerator)}});
  }
  const QString id =
      menu->objectName().isEmpty() ? QString::fromLatin1(menu->metaObject()->className()) : menu->objectName();
  return {{"id", id}, {"items", items}};
}

class MirrorCompleter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!IsProgramWindow(window)) return false;
    for (QWidget* control : Controls(window)) Follow(control);
    for (QMenu* menu : window->findChildren<QMenu*>()) FollowMenu(menu);
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) FollowMenuBar(bar);
    Describe(window);
    return false;
  }

 private:
  // The controls the mirror leaves incomplete: the text boxes and the item
  // views (the course columns), those with a name to find them by.
  static QList<QWidget*> Controls(const QWidget* window) {
    QList<QWidget*> found;
    for (QWidget* child : window->findChildren<QWidget*>()) {
      const bool incomplete = qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractItemView*>(child);
      if (incomplete && !child->objectName().isEmpty()) found.append(child);
    }
    return found;
  }

  void Follow(QWidget* control) {
    if (control->property(kFollowed).toBool()) return;
    control->setProperty(kFollowed, true);
    const auto changed = [this] { DescribeSoon(); };
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      connect(box, &QLineEdit::textChanged, this, changed);
      // At once, before the next key: the page's input shows the box's
      // text and caret as the program has them (TellPageFocus).
      connect(box, &QLineEdit::textChanged, this, [box] { TellPageFocusIfOn(box); });
      connect(box, &QLineEdit::cursorPositionChanged, this, [box] { TellPageFocusIfOn(box); });
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->model()) {
      if (view->selectionModel()) {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [view] { TellPageFocusIfOn(view); });
      }
      const QAbstractItemModel* model = view->model();
      connect(model, &QAbstractItemModel::rowsInserted, this, changed);
      connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
      connect(model, &QAbstractItemModel::modelReset, this, changed);
      connect(model, &QAbstractItemModel::dataChanged, this, changed);
    }
  }

  // One description for all that one command changes (the GPA, the earlier
  // figures and the totals together), once it is done.
  void DescribeSoon() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (IsProgramWindow(window) && window->isVisible()) Describe(window);
      }
    });
  }

  static void Describe(const QWidget* window) {
    QJsonArray controls;
    if (const QJsonObject described = DescribeWindow(window); !described.isEmpty()) controls.append(described);
    for (QWidget* menu : window->findChildren<QWidget*>()) {
      if (qobject_cast<QMenuBar*>(menu) || qobject_cast<QMenu*>(menu)) controls.append(DescribeMenu(menu));
    }
    for (QWidget* control : Controls(window)) {
      if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control)) {
        controls.append(DescribeControl(control, accessible));
      }
    }
    TellPageControls(QJsonDocument(controls).toJson(QJsonDocument::Compact).constData());
    // A course row's place ("course 2 of 3") changes with the rows.
    TellPageFocus();
  }

  static constexpr const char* kFollowed = "tallisk_mirror_followed";
  bool pending_ = false;
};

}  // namespace

void SetUpForBrowser() {
  UseEmbeddedFonts();
  RefuseInputMethodWhereNotTaken();
  OfferPagePressAroundWindows();
  qApp->installEventFilter(new WindowsAtOwnSize(qApp));
  qApp->installEventFilter(new MirrorCompleter(qApp));
  WatchPixelRatio();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TellPageProgramEnded(); });
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    AskForKeysOf(now);
    TellPageFocus();
  });
}

void AnnounceInPage(const QString& sentence) { TellPageAnnouncement(sentence.toUtf8().constData()); }
#else
void SetUpForBrowser() {}
void AnnounceInPage(const QString&) {}
#endif

}  // namespace platform
