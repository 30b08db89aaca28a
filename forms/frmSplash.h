#pragma once
// The splash screen shown once at start-up, modally, before the main window.
// It stays up until the student dismisses it: the Start button, a click on
// the bare frame, or any key that produces a character.

#include <QDialog>

class QFrame;
class QPushButton;

class frmSplash : public QDialog {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool isOnBareFrame(const QPoint& framePos) const;

  QWidget* client_ = nullptr;
  QFrame* Frame1_ = nullptr;
  QPushButton* Command1_ = nullptr;
  // A frame click needs the press as well as the release on the bare frame.
  bool pressedOnBareFrame_ = false;
};
