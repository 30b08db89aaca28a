#pragma once
// What a screen reader is told about a menu item: its name, state and place as
// Qt tells them, and its keys as AT-SPI lays them out. Qt's interface for menu
// items is private and cannot be extended; this one is built on the public
// accessibility interfaces and installed through Qt's public factory.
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

namespace platform {

// Installs the interface for every item of a QMenu that opens no submenu;
// running it again does nothing. Menu items built before it keep Qt's own.
void InstallMenuItemAccessibility();

}  // namespace platform
