#include "forms/messages.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "platform/adaptations.h"
#include "platform/messagebox_accessible.h"

namespace messages {
namespace {

void ShowBox(QWidget* parent, const QString& text) {
  platform::InstallMessageBoxAccessibility();
  const QString title = QString::fromLatin1(kTitle);
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);          // keeps the leading blanks and any typed markup literal
  box.button(QMessageBox::Ok)->setIcon({});  // no picture anywhere, not even the style's on the button
  // The box takes the width its widest row needs; the row of buttons spans it.
  if (auto* buttons = box.findChild<QDialogButtonBox*>())
    buttons->setMinimumWidth(platform::MessageBoxWidthForTitle(title));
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
