#include "web/mirror.h"

#include <emscripten.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "web/focus.h"
#include "web/windows.h"

namespace web {
namespace {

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

// The texts a dialog shows (its labels, but the one that names it), top to
// bottom and left to right, as the desktop's screen reader reads them on
// entering it: the splash's tagline and small print.
QStringList DialogTexts(QAccessibleInterface* dialog) {
  QList<QAccessibleInterface*> labels;
  QList<QAccessibleInterface*> within{dialog};
  while (!within.isEmpty()) {
    QAccessibleInterface* part = within.takeFirst();
    for (int i = 0; i < part->childCount(); ++i) {
      QAccessibleInterface* child = part->child(i);
      if (!child || child->state().invisible) continue;
      if (child->role() == QAccessible::StaticText) labels.append(child);
      within.append(child);
    }
  }
  std::stable_sort(labels.begin(), labels.end(), [](QAccessibleInterface* a, QAccessibleInterface* b) {
    return std::pair(a->rect().top(), a->rect().left()) < std::pair(b->rect().top(), b->rect().left());
  });
  const QString name = dialog->text(QAccessible::Name).trimmed();
  QStringList texts;
  for (QAccessibleInterface* label : labels) {
    const QString text = label->text(QAccessible::Name).trimmed();
    if (!text.isEmpty() && text != name) texts.append(text);
  }
  return texts;
}

}  // namespace

// A window the page shows as a dialog: a message box as an alert, with its
// message (its accessible value, accessible/messagebox), a dialog
// (the splash) as a dialog, with its texts; named as the program names it.
// Qt's mirror gives a window an element with the window's own id; the main
// window is no dialog and is named by the page's title alone.
QJsonObject DescribeWindow(const QWidget* window) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(window));
  if (!accessible) return {};
  const QAccessible::Role role = accessible->role();
  if (role != QAccessible::AlertMessage && role != QAccessible::Dialog) return {};
  const bool alert = role == QAccessible::AlertMessage;
  const QString id =
      window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
  QJsonObject described{
      {"id", id},
      {"window", alert ? "alertdialog" : "dialog"},
      {"name", accessible->text(QAccessible::Name)},
      {"description", alert ? accessible->text(QAccessible::Value) : accessible->text(QAccessible::Description)}};
  if (!alert) described["texts"] = QJsonArray::fromStringList(DialogTexts(accessible));
  return described;
}

// A message box says its message (its description); a dialog, its texts.
QString WindowSays(const QJsonObject& described) {
  if (described.value("window").toString() == QLatin1String("alertdialog")) {
    return described.value("description").toString();
  }
  QStringList texts;
  for (const QJsonValue text : described.value("texts").toArray()) texts.append(text.toString());
  return texts.join(QLatin1Char(' '));
}

void CompleteMirror() { qApp->installEventFilter(new MirrorCompleter(qApp)); }

}  // namespace web
