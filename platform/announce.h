#pragma once
// Tells a screen reader one sentence about what a command did, without
// moving the focus: Qt's own announcement where Qt has one, otherwise an
// event that the screen reader speaks for the focused control.

class QString;
class QWidget;

namespace platform {

// Announces a sentence from a window; nothing happens while no assistive
// technology listens.
void Announce(QWidget* window, const QString& sentence);

}  // namespace platform
