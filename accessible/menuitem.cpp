/*
 * Describes a plain menu item to Qt's accessibility layer: its name, keys, place, state and a
 * single press action. NewMenuItemInterface first looks for the menu that holds the action and
 * makes an interface only if there is one. The interface watches both menu and action through
 * QPointers, since either may be destroyed first, and answers emptily once one it needs is gone.
 * Shortcut and mnemonic are read from the action on each request, both for the accelerator text
 * and for the key bindings.
 */
#include "accessible/menuitem.h"

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QStyle>

namespace accessible {
namespace {

// "&New" is shown as New, "R&&D" as R&D.
QString WithoutMnemonicMarks(const QString& caption) {
  QString shown;
  for (qsizetype at = 0; at < caption.size(); ++at) {
    // Steps past the mark so that the next character is copied whatever it is, which is how the
    // second & of a pair survives. A single & at the end has nothing to mark and is dropped:
    // "Save&" gives "Save".
    if (caption[at] == u'&' && ++at == caption.size()) break;
    shown += caption[at];
  }
  return shown;
}

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuItemAccessible(QMenu* menu, QAction* item) : menu_(menu), item_(item) {}

  bool isValid() const override { return menu_ && item_; }
  QObject* object() const override { return item_; }
  QWindow* window() const override { return menu_ ? menu_->window()->windowHandle() : nullptr; }

  // An item that opens no submenu has nothing inside it.
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  // Qt may still ask while the menu and its items are being destroyed.
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (kind == QAccessible::Name) return WithoutMnemonicMarks(item_->text());
    // The shortcut is preferred, as it works without opening the menu; the mnemonic stands in when
    // there is none.
    if (kind == QAccessible::Accelerator) return shortcut().isEmpty() ? mnemonic() : shortcut();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // actionGeometry is relative to the menu, so the menu maps it to the screen.
    const QRect place = menu_->actionGeometry(item_);
    return {menu_->mapToGlobal(place.topLeft()), place.size()};
  }

  QAccessible::Role role() const override {
    return item_ && item_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.invisible = !menu_->isVisible() || !item_->isVisible();
    // The keyboard focus is not asked for: in a menu the highlighted item is the focused one.
    state.focused = menu_->activeAction() == item_;
    state.hotTracked = menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    state.disabled = item_->isSeparator() || !item_->isEnabled();
    state.checkable = item_->isCheckable();
    state.checked = item_->isChecked();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType kind) override {
    return kind == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    // A separator cannot be pressed, so it offers no action.
    return !item_ || item_->isSeparator() ? QStringList() : QStringList{pressAction()};
  }
  void doAction(const QString& name) override {
    // The name must be the one actionNames gives out; a disabled item is left alone.
    if (item_ && name == pressAction() && item_->isEnabled()) item_->trigger();
  }
  // Mnemonic, path through the menus (which AT-SPI may leave empty), shortcut.
  QStringList keyBindingsForAction(const QString& name) const override {
    if (!item_ || name != pressAction()) return {};
    // The position of each part carries its meaning, so an empty one stays in the list. "&New"
    // with Ctrl+N gives "Alt+N", an empty path and "Ctrl+N" where the platform has mnemonics.
    return {mnemonic(), QString(), shortcut()};
  }

 private:
  // Like mnemonic(), this uses item_ unchecked, so callers test it first. The portable form keeps
  // key names the same in every language.
  QString shortcut() const { return item_->shortcut().toString(QKeySequence::PortableText); }
  QString mnemonic() const { return QKeySequence::mnemonic(item_->text()).toString(QKeySequence::PortableText); }

  QPointer<QMenu> menu_;
  QPointer<QAction> item_;
};

// The menu an action is an item of, unless it opens a submenu of its own.
QMenu* MenuOf(QAction* action) {
  if (action->menu() != nullptr) return nullptr;
  // An action can also belong to widgets that are not menus, such as a tool bar or window; these
  // are passed over. If several menus hold it, the first one found supplies parent, place and
  // state.
  for (QObject* holder : action->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(holder)) return menu;
  }
  return nullptr;
}

}  // namespace

QAccessibleInterface* NewMenuItemInterface(QAction* action) {
  QMenu* menu = MenuOf(action);
  return menu ? new MenuItemAccessible(menu, action) : nullptr;
}

}  // namespace accessible
