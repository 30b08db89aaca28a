#include "app/messages.h"

#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace messages {
namespace {

void ShowBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kTitle), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // keeps the leading blanks and any typed markup literal
  box.button(QMessageBox::Ok)->setIcon({});  // no picture anywhere, not even the style's on the button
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
