#pragma once
// Helpers shared by the window tests.

#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "app/frmGPAtwo.h"

#include "app/helpdocs.h"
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

// Records every help launch instead of starting a viewer, for as long as it
// lives; `starts` is what the launcher answers, whether a viewer started.
class LaunchRecorder {
 public:
  explicit LaunchRecorder(bool starts = true) : starts(starts) {
    previous_ = helpdocs::SetLauncher([this](const QString& path) {
      launched.append(path);
      return this->starts;
    });
  }
  ~LaunchRecorder() { helpdocs::SetLauncher(previous_); }
  LaunchRecorder(const LaunchRecorder&) = delete;
  LaunchRecorder& operator=(const LaunchRecorder&) = delete;

  QStringList launched;
  bool starts;

 private:
  helpdocs::Launcher previous_;
};

// The main window shown and active, with every message recorded.
class ShownMainWindow : public testing::Test {
 protected:
  ShownMainWindow() {
    window.ShowCentred();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  MessageRecorder messages;
  frmGPAtwo window;
};
