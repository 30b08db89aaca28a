#pragma once
// Tells a screen reader one sentence about what a command did, without
// moving the focus: Qt's own announcement where Qt has one, otherwise an
// event that the screen reader speaks for the focused control; in the
// browser, also the page's live region.

class QString;
class QWidget;

namespace platform {

// Announces a sentence from a window; nothing happens while no one listens.
void Announce(QWidget* window, const QString& sentence);

// Whether an announcement would be heard, so that a sentence need be made at
// all: while an assistive technology listens to Qt, and always in the
// browser, whose page reads each sentence into its live region.
bool AnyoneListens();

}  // namespace platform
