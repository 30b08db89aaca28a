#pragma once
// A frame in a contrasting colour around whichever control inside one widget
// has the keyboard focus, drawn just outside the control on the background.
// The style's own focus marks are faint on the maroon window, or missing on an
// empty list; this one shows on every control that takes the focus and leaves
// the looks of every other control as they are.

#include <QFocusFrame>

// A QFocusFrame, so that accessibility and the rest of Qt know it for a
// decoration, but placed and painted by itself rather than by the style,
// whose focus frame is faint or missing on most desktops.
class FocusRing : public QFocusFrame {
 public:
  // Follows the focus among the descendants of area, on top of them.
  explicit FocusRing(QWidget* area);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(QWidget* focused);
};
