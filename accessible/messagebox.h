#pragma once
// What a screen reader is told about a message box: Qt's own account, and the
// message as the box's text, which screen readers read with an alert's title.
// Qt's interface for message boxes is private and cannot be extended; this
// one is built on the public accessibility interfaces and given out by the
// program's one factory (accessible/factory.h).
//
// Answers: Orca reads an alert as its title and then its text; a box without
// text it makes up from the labels in it. Orca 48 skips labels of fewer than
// three words, so "  Invalid Character" and "See Ya!" went unheard; a
// description would be read there, but Orca 43 reads it after the labels, so
// twice. The box's text is read once by both.
// Seen: Qt 6.4.2 with Orca 43 (Debian 12), Qt 6.8.2 with Orca 48 (Debian 13).
// Upstream: none found.
// Can go: once Qt's message boxes report their message as their value and
// text; platform/canary_test asks stock Qt and says "can go" then.
// Guard: none needed: every platform's bridge reads the same interface.

class QAccessibleInterface;
class QMessageBox;

namespace accessible {

// The interface for a message box.
QAccessibleInterface* NewMessageBoxInterface(QMessageBox* box);

}  // namespace accessible
