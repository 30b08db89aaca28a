#pragma once
// Helpers shared by the window tests.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTest>

#include "forms/messages.h"
#include "forms/test_window.h"
#include "help/launch_recorder.h"

// Records every message instead of showing the modal box, for as long as it
// lives.
class MessageRecorder {
 public:
  MessageRecorder() {
    previous_ = messages::SetPresenter([this](QWidget*, const QString& text, const std::function<void()>& dismissed) {
      shown.append(text);
      dismissed();
    });
  }
  ~MessageRecorder() { messages::SetPresenter(previous_); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  QStringList shown;

 private:
  messages::Presenter previous_;
};

// The main window shown and active, with every message recorded.
class ShownMainWindow : public testing::Test {
 protected:
  ShownMainWindow() {
    window.showCentred();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  MessageRecorder messages;
  TestWindow window;
};
