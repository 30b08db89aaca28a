#pragma once
// What a screen reader is told about a one-line text box: Qt's own account,
// except that the text's attributes come as one run over the whole text, and
// that a box may give its description on demand (DescribeOnDemand).
// Qt's interface for line edits is private and cannot be extended; this one
// is built on the public accessibility interfaces and given out by the
// program's one factory (accessible/factory.h).
//
// Answers: Qt's line edits report an empty run of attributes at every
// character, and Orca, which builds the line it reads from those runs, then
// drops the last character of a filled box: "3.08" for 3.083.
// Seen: Qt 6.4.2 with Orca 43 (Debian 12), Qt 6.8.2 with Orca 48 (Debian 13).
// Upstream: none found.
// Can go: once Qt reports a run that covers the text; platform/canary_test
// asks stock Qt and says "can go" then. The descriptions on demand then need
// an interface of their own (Qt's reads only the stored accessibleDescription).
// Guard: none needed: every platform's bridge reads the same interface.
//
// Also seen here, and left to the Orca test rather than worked around: Orca 48
// may take the key that closes the splash only once the main window is up, and
// then names the window but not the box that has the focus (the first-window
// race); the test asks Where Am I after Start. That step can go once Orca
// speaks the focused control of a window it hears activate, or Qt sends the
// focus event after the window's activation, so that the Credit Hours box is
// heard when the window first shows.

#include <QString>
#include <functional>

class QAccessibleInterface;
class QLineEdit;

namespace accessible {

// The interface for a line edit.
QAccessibleInterface* NewLineEditInterface(QLineEdit* box);

// Gives a box's description on demand: `describe` is asked each time a
// screen reader wants it, so nothing is spent on it while none asks. Whoever
// changes what it describes tells a listening reader with a
// QAccessible::DescriptionChanged event.
void DescribeOnDemand(QLineEdit* box, std::function<QString()> describe);

}  // namespace accessible
