#pragma once
// What a screen reader is told about a one-line text box: Qt's own account,
// except that the text's attributes come as one run over the whole text, and
// that a box may give its description on demand (DescribeOnDemand).
//
// Qt's line edits (6.4 and 6.8 alike) report an empty run of attributes at
// every character, and Orca, which builds the line it reads from those runs,
// then drops the last character of a filled box: "3.08" for 3.083. Qt's
// interface for line edits is private and cannot be extended; this one is
// built on the public accessibility interfaces and installed through Qt's
// public factory. It can go once Qt reports a run that covers the text; the
// descriptions on demand then need an interface of their own (Qt's reads only
// the stored accessibleDescription).

#include <QString>
#include <functional>

class QLineEdit;

namespace platform {

// Installs the interface for every QLineEdit; running it again does nothing.
void InstallLineEditAccessibility();

// Gives a box's description on demand: `describe` is asked each time a
// screen reader wants it, so nothing is spent on it while none asks. Whoever
// changes what it describes tells a listening reader with a
// QAccessible::DescriptionChanged event.
void DescribeOnDemand(QLineEdit* box, std::function<QString()> describe);

}  // namespace platform
