#pragma once
// For tests: records the help documents opened instead of starting a viewer.

#include <QString>
#include <QStringList>

#include "help/helpdocs.h"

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
