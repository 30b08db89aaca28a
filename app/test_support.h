#pragma once
// Helpers shared by the window tests.

#include <QString>
#include <QStringList>

#include "app/messages.h"

// Records every message instead of showing the modal box, for as long as it
// lives.
class MessageRecorder {
 public:
  MessageRecorder() {
    previous_ = messages::SetPresenter([this](QWidget*, const QString& text) { shown.append(text); });
  }
  ~MessageRecorder() { messages::SetPresenter(previous_); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  QStringList shown;

 private:
  messages::Presenter previous_;
};
