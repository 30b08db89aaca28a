#pragma once
// A frame in a contrasting colour around whichever control inside one widget
// has the keyboard focus, drawn just outside the control on the background.
// The style's own focus marks are faint on the maroon window, or missing on an
// empty list; this one shows on every control that takes the focus and leaves
// the looks of every other control as they are.

#include <QWidget>

class FocusRing : public QWidget {
 public:
  // Follows the focus among the descendants of area, on top of them.
  explicit FocusRing(QWidget* area);

 private:
  void follow(QWidget* focused);
};
