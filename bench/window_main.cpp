/*
 * Sets up the application for window benchmarks and keeps one filled window for each course count
 * in a shared map. A WindowSession must exist before a window is requested, because widgets need a
 * QApplication.
 */
#include "bench/window_main.h"

#include <QPushButton>
#include <map>
#include <string_view>

#include "accessible/factory.h"
#include "bench/courses.h"
#include "course/course.h"
#include "coursetable/coursetable.h"
#include "forms/messages.h"
#include "forms/test_window.h"

namespace bench {
namespace {

std::map<int, std::unique_ptr<TestWindow>>& Windows() {
  static std::map<int, std::unique_ptr<TestWindow>> windows;
  return windows;
}

}  // namespace

WindowSession::WindowSession(int& argc, char** argv) {
  // QApplication picks its platform while being constructed, so this must come first; a platform
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app_ = std::make_unique<QApplication>(argc, argv);
  InstallAccessibility();
  messages::SetPresenter([](QWidget*, const QString&, const std::function<void()>& dismissed) { dismissed(); });
}

WindowSession::~WindowSession() {
  // The windows must go before the application does.
  Windows().clear();
  messages::SetPresenter({});
}

void AddCourse(TestWindow& window, int index) {
  // The row is dereferenced unchecked, so the generated hours and letter must be ones EnterCourse
  // accepts.
  window.courseTable->append(*course::EnterCourse(CourseHours(index), CourseLetter(index)).row);
}

void RefillCourses(TestWindow& window, int courses) {
  window.cmdStartOver->click();
  for (int i = 0; i < courses; ++i) AddCourse(window, i);
  QCoreApplication::processEvents();
}

TestWindow& WindowWithCourses(int courses) {
  // A new count inserts a null slot, filled below; an existing window returns as the last
  // benchmark left it.
  std::unique_ptr<TestWindow>& window = Windows()[courses];
  if (!window) {
    window = std::make_unique<TestWindow>();
    RefillCourses(*window, courses);
    window->showCentred();
    QCoreApplication::processEvents();
  }
  return *window;
}

}  // namespace bench
