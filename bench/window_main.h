#pragma once
// The window benchmarks run inside one QApplication on the offscreen
// platform, and every message the windows would show is swallowed so that no
// modal box ever waits for a click.

#include <QApplication>
#include <memory>

class TestWindow;

namespace bench {

class WindowSession {
 public:
  WindowSession(int& argc, char** argv);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

 private:
  std::unique_ptr<QApplication> app_;
};

// A main window shown on the offscreen screen, its course table holding the
// given number of courses, its pending layout and paint done. Windows are
// kept for the session, so that benchmarks run again on the same size share
// one window instead of filling a new one each time.
TestWindow& WindowWithCourses(int courses);

// Brings the window back to exactly that many courses, untimed.
void RefillCourses(TestWindow& window, int courses);

// One course of a table that looks like a real student's: hours and letters
// cycle through a short list of the usual ones.
void AddCourse(TestWindow& window, int index);

}  // namespace bench
