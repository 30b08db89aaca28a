#include "app/messages.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace messages {
namespace {

// A title bar centres the title over its whole width while its buttons take
// room at one end and the window icon at the other; Qt's own title bar under
// Wayland keeps 80 pixels at the right for its three buttons and cut the
// title of a narrow box to "Ta". The box is made wide enough for the title,
// in that title bar's 14-pixel font, to stand clear of this much room at
// both ends.
constexpr int kTitleBarEndPx = 100;

int WidthForTitle(const QString& title) {
  QFont titleFont;
  titleFont.setPixelSize(14);
  return QFontMetrics(titleFont).horizontalAdvance(title) + 2 * kTitleBarEndPx;
}

void ShowBox(QWidget* parent, const QString& text) {
  const QString title = QString::fromLatin1(kTitle);
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // keeps the leading blanks and any typed markup literal
  box.button(QMessageBox::Ok)->setIcon({});  // no picture anywhere, not even the style's on the button
  // The box takes the width its widest row needs; the row of buttons spans it.
  if (auto* buttons = box.findChild<QDialogButtonBox*>()) buttons->setMinimumWidth(WidthForTitle(title));
  box.exec();
}

Presenter& CurrentPresenter() {
  static Presenter presenter = ShowBox;
  return presenter;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) { CurrentPresenter()(parent, text); }

Presenter SetPresenter(Presenter presenter) {
  if (!presenter) presenter = ShowBox;
  return std::exchange(CurrentPresenter(), std::move(presenter));
}

}  // namespace messages
