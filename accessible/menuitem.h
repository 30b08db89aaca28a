#pragma once
// What a screen reader is told about a menu item: its name, state and place as
// Qt tells them, and its keys as AT-SPI lays them out. Qt's interface for menu
// items is private and cannot be extended; this one is built on the public
// accessibility interfaces and given out by the program's one factory
// (accessible/factory.h).
//
// Answers: AT-SPI reads a menu item's key binding as "mnemonic;path;shortcut",
// and Orca speaks the third part. Qt reports the shortcut alone, which Orca
// takes for the path and never speaks: a blind student would not hear that
// File > New is Ctrl+N.
// Seen: Qt 6.4.2 with Orca 43 (Debian 12), Qt 6.8.2 with Orca 48 (Debian 13).
// Upstream: none found.
// Can go: once Qt reports a menu item's keys in three parts
// (keyBindingsForAction); platform/canary_test asks stock Qt and says
// "can go" then.
// Guard: none needed: the three parts are harmless where no AT-SPI reads them.

class QAccessibleInterface;
class QAction;

namespace accessible {

// The interface for an action that is an item of a QMenu and opens no
// submenu; for any other action none (nullptr), which leaves it Qt's own.
QAccessibleInterface* NewMenuItemInterface(QAction* action);

}  // namespace accessible
