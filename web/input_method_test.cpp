// The input method's text kept out of boxes that take none: what a box holds
// after an input method gives it "4", with the filter of
// web/input_method installed.
#include "web/input_method.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <functional>

#include "testing/qt_test_main.h"

namespace {

struct Case {
  const char* box;
  std::function<void(QLineEdit&)> make;
  bool takes;
};

void Commit(QLineEdit& box, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(&box, &event);
}

void Compose(QLineEdit& box, const QString& text) {
  QInputMethodEvent event(text, {});
  QApplication::sendEvent(&box, &event);
}

const Case kCases[] = {
    {"editable", [](QLineEdit&) {}, true},
    {"read-only", [](QLineEdit& box) { box.setReadOnly(true); }, false},
    {"disabled", [](QLineEdit& box) { box.setEnabled(false); }, false},
    {"read-only, then editable again",
     [](QLineEdit& box) {
       box.setReadOnly(true);
       box.setReadOnly(false);
     },
     true},
};

// Each box is given "4" both ways an input method sends it: committed at
// once, and composed first, then committed.
TEST(InputMethodWhereTaken, TextReachesOnlyBoxesThatTakeIt) {
  web::RefuseInputMethodWhereNotTaken();
  web::RefuseInputMethodWhereNotTaken();  // once is enough; twice does no harm
  for (const bool composed : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.box << (composed ? ", composed first" : ", committed at once"));
      QLineEdit box(QStringLiteral("3.083"));
      c.make(box);
      if (composed) Compose(box, QStringLiteral("4"));
      Commit(box, QStringLiteral("4"));
      EXPECT_EQ(box.text(), c.takes ? QStringLiteral("3.0834") : QStringLiteral("3.083"));
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return RunQtTests<QApplication>(argc, argv); }
