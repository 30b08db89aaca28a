#include "forms/messages.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <string_view>
#include <utility>

#include "course/course.h"
#include "farewell/farewell.h"
#include "forms/modal.h"
#include "gpa/gpa.h"
#include "help/helpdocs.h"
#include "platform/adaptations.h"

namespace messages {
namespace {

void ShowBox(QWidget* parent, const QString& text, const std::function<void()>& dismissed) {
  const QString title = QString::fromLatin1(kTitle);
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);          // keeps the leading blanks and any typed markup literal
  box->button(QMessageBox::Ok)->setIcon({});  // no picture anywhere, not even the style's on the button
  // The box takes the width its widest row needs; the row of buttons spans it.
  if (auto* buttons = box->findChild<QDialogButtonBox*>())
    buttons->setMinimumWidth(platform::MessageBoxWidthForTitle(title));
  ShowModal(box, dismissed);
}

Presenter& CurrentPresenter() {
  static Presenter presenter = ShowBox;
  return presenter;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, std::function<void()> then) {
  if (!then) then = [] {};
  CurrentPresenter()(parent, text, then);
}

Presenter SetPresenter(Presenter presenter) {
  if (!presenter) presenter = ShowBox;
  return std::exchange(CurrentPresenter(), std::move(presenter));
}

QStringList OwnMessages() {
  QStringList own;
  const auto add = [&own](std::string_view text) {
    own.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  };
  for (const std::string_view text : course::kMessages) add(text);
  for (const std::string_view text : gpa::kMessages) add(text);
  add(farewell::kSeeYa);
  for (const char* document : helpdocs::kDocuments) own.append(helpdocs::CannotOpen(QString::fromLatin1(document)));
  return own;
}

}  // namespace messages
