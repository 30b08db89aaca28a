// What a screen reader is told after each command: the window's sentences
// reach the accessibility layer as announcements (Qt 6.8's own event, which
// AT-SPI and UI Automation carry), recorded here as a screen reader's bridge
// would receive them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <functional>

#include "forms/test_support.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Every sentence announced while it lives.
class AnnouncementRecorder {
 public:
  AnnouncementRecorder() {
    heard_ = &heard;
    wasActive_ = QAccessible::isActive();
    QAccessible::setActive(true);  // as when a screen reader runs
    previous_ = QAccessible::installUpdateHandler(&record);
  }
  ~AnnouncementRecorder() {
    QAccessible::installUpdateHandler(previous_);
    QAccessible::setActive(wasActive_);
    heard_ = nullptr;
  }
  AnnouncementRecorder(const AnnouncementRecorder&) = delete;
  AnnouncementRecorder& operator=(const AnnouncementRecorder&) = delete;

  QStringList heard;

 private:
  static void record(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
      heard_->append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#else
    // Before Qt 6.8: a notification shows with the sentence as its name.
    QAccessibleInterface* shown = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && shown && shown->role() == QAccessible::Notification)
      heard_->append(shown->text(QAccessible::Name));
#endif
  }

  static inline QStringList* heard_ = nullptr;
  QAccessible::UpdateHandler previous_ = nullptr;
  bool wasActive_ = false;
};

// Needs a platform with an accessibility layer that a screen reader has
// woken: on Windows, as NVDA or Narrator does, by asking the window for its
// UI Automation root. Without one (offscreen) nothing is announced; Linux's
// layer is tested through AT-SPI and Orca (e2e/).
class AnnouncementTest : public ShownMainWindow {
 protected:
  void SetUp() override {
#ifdef Q_OS_WIN
    constexpr LPARAM kUiaRootObjectId = -25;  // uiautomationcoreapi.h's UiaRootObjectId
    SendMessageW(reinterpret_cast<HWND>(window.winId()), WM_GETOBJECT, 0, kUiaRootObjectId);
#endif
    if (!QAccessible::isActive())
      GTEST_SKIP() << "no accessibility layer on " << qPrintable(QGuiApplication::platformName());
  }

  AnnouncementRecorder recorder;
};

TEST_F(AnnouncementTest, EachCommandAnnouncesItsSentenceOnce) {
  struct Step {
    const char* what;
    std::function<void(TestWindow&)> act;
    QString sentence;
  };
  const Step steps[] = {
      {"Enter",
       [](TestWindow& w) {
         w.txtCH->setText("3");
         w.txtLG->setText("A");
         QTest::mouseClick(w.cmdEnter, Qt::LeftButton);
       },
       "Course 1: 3 hours, A, 12 quality points"},
      {"Calculate", [](TestWindow& w) { QTest::mouseClick(w.cmdTotal, Qt::LeftButton); },
       "GPA 4.000. Total Quality Points 12, Total Credit Hours Earned 3, Total Credit Hours Attempted 3"},
      {"Clear Values",
       [](TestWindow& w) {
         w.txtCH->setText("2");
         QTest::mouseClick(w.cmdClearV, Qt::LeftButton);
       },
       "entry cleared"},
      {"Start Over", [](TestWindow& w) { QTest::mouseClick(w.cmdStartOver, Qt::LeftButton); }, "all courses cleared"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    recorder.heard.clear();
    step.act(window);
    EXPECT_EQ(recorder.heard, QStringList{step.sentence});
  }
}

// A refused entry is told by its message box, which a screen reader reads as
// an alert; nothing is announced besides.
TEST_F(AnnouncementTest, ARefusedEntryAnnouncesNothing) {
  window.txtCH->setText("3");
  window.txtLG->setText("Q");
  QTest::mouseClick(window.cmdEnter, Qt::LeftButton);
  EXPECT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(recorder.heard.isEmpty());
}

}  // namespace
