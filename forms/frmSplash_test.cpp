#include "forms/frmSplash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "forms/look.h"

namespace {

// The window was laid out in twips; 15 make a pixel at 96 dpi.
QRect Twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

template <typename T = QWidget>
T* Control(const frmSplash& splash, const char* name) {
  T* control = splash.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// Qt raises a tool window when it shows, which the offscreen platform cannot
// do and says so every time; only that notice is dropped.
class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = qInstallMessageHandler(&dropRaiseNotice); }
  void TearDown() override { qInstallMessageHandler(previous_); }

 private:
  static void dropRaiseNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support raise()")) return;
    previous_(type, context, message);
  }
  static inline QtMessageHandler previous_ = nullptr;
};

const char* const kLabels[] = {"lblCompanyProduct", "Label1", "lblProductName", "Label2", "lblCopyright", "lblCompany"};

TEST_F(SplashTest, IsAFixedModalWindowWithoutTitleBarOrTaskbarEntry) {
  frmSplash splash;
  const Qt::WindowFlags flags = splash.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(splash.windowType(), Qt::Tool);  // tool windows get no taskbar entry
  EXPECT_TRUE(splash.isModal());
  EXPECT_EQ(splash.minimumSize(), splash.maximumSize());
  EXPECT_TRUE(splash.windowTitle().isEmpty());
}

TEST_F(SplashTest, ClientAreaIsInsideAnEvenBorder) {
  frmSplash splash;
  QWidget* frame = Control(splash, "Frame1");
  ASSERT_NE(frame, nullptr);
  QWidget* client = frame->parentWidget();
  ASSERT_EQ(client->parentWidget(), &splash);
  EXPECT_EQ(client->size(), QSize(7380 / 15, 4245 / 15));

  const int border = client->x();
  EXPECT_GE(border, 1);
  EXPECT_LE(border, 2);
  EXPECT_EQ(client->y(), border);
  EXPECT_EQ(splash.size(), client->size() + QSize(2 * border, 2 * border));
}

TEST_F(SplashTest, IsCentredOnTheScreenWhenShown) {
  frmSplash splash;
  splash.show();
  const QPoint offset = splash.frameGeometry().center() - splash.screen()->availableGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// Where each control stands, what it says and in which font: a fixed box, or
// for a label sized to its text its top-left corner and just its text's size.
TEST_F(SplashTest, ControlsStandAndReadAsDesigned) {
  enum Size { Fixed, ToText };
  struct Case {
    const char* name;
    const char* parent;
    Size size;
    QRect place;         // kToText: only the corner counts
    const char* text;    // nullptr: a line of our own, just not empty
    const char* family;  // nullptr: no text to show
    double points;
    bool bold;
  };
  // clang-format off
  const Case cases[] = {
      {"Frame1",            "clientArea", Fixed,  Twips(120, 120, 7080, 4050),  "",      nullptr, 0, false},
      {"Command1",          "clientArea", Fixed,  Twips(4440, 2280, 1095, 495), "Start", "Arial", 8.25, false},
      {"imgLogo",           "Frame1",     Fixed,  Twips(360, 795, 2535, 2745),  "",      nullptr, 0, false},
      {"lblCopyright",      "Frame1",     Fixed,  Twips(3720, 3060, 2415, 255), nullptr, "Arial", 8.25, false},
      {"lblCompany",        "Frame1",     Fixed,  Twips(3720, 3270, 2415, 255), nullptr, "Arial", 8.25, false},
      {"lblCompanyProduct", "Frame1",     ToText, Twips(3240, 480, 0, 0),       "Tallisk 3.1", "Arial", 18, true},
      {"Label1",            "Frame1",     ToText, Twips(3480, 1080, 0, 0),      "Calculate your GPA with ease.",
                                                                                   "Times New Roman", 12, false},
      {"lblProductName",    "Frame1",     ToText, Twips(2520, 1140, 0, 0),      "",      "Arial", 32.25, true},
      {"Label2",            "Frame1",     ToText, Twips(4080, 1560, 0, 0),      nullptr, "Times New Roman", 8.25, false},
  };
  // clang-format on
  frmSplash splash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* control = Control(splash, c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), c.parent);
    const QString text = control->property("text").toString();
    if (c.size == Fixed) {
      EXPECT_EQ(control->geometry(), c.place);
    } else {
      EXPECT_EQ(control->pos(), c.place.topLeft());
      // Just the text's size: all of it shows, with no room to spare.
      const QSizeF size = QFontMetricsF(control->font()).size(Qt::TextSingleLine, text);
      EXPECT_GE(control->width(), size.width());
      EXPECT_LT(control->width(), size.width() + 1);
      EXPECT_GE(control->height(), size.height());
      EXPECT_LT(control->height(), size.height() + 1);
    }
    if (c.text) {
      EXPECT_EQ(text, QString::fromLatin1(c.text));
    } else {
      EXPECT_FALSE(text.trimmed().isEmpty());
    }
    if (!c.family) continue;
    EXPECT_EQ(control->font().family(), c.family);
    EXPECT_DOUBLE_EQ(control->font().pointSizeF(), c.points);
    EXPECT_EQ(control->font().bold(), c.bold);
    EXPECT_FALSE(control->font().italic());
    EXPECT_FALSE(control->font().underline());
    EXPECT_FALSE(control->font().strikeOut());
  }
  // The same dialog font as the main window.
  EXPECT_EQ(Control(splash, "Command1")->font(), look::MakeFont(look::kDialogFont));
}

TEST_F(SplashTest, LabelsAreOpaqueLeftAlignedAndBorderless) {
  frmSplash splash;
  for (const char* name : kLabels) {
    SCOPED_TRACE(name);
    auto* label = Control<QLabel>(splash, name);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->backgroundRole(), QPalette::Window);
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignLeft));
    EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
  }
}

TEST_F(SplashTest, FixedSizeLabelsShowTheirWholeLine) {
  frmSplash splash;
  for (const char* name : {"lblCopyright", "lblCompany"}) {
    SCOPED_TRACE(name);
    auto* label = Control<QLabel>(splash, name);
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
  }
}

TEST_F(SplashTest, PictureIsStretchedToItsBox) {
  EXPECT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
  frmSplash splash;
  auto* logo = Control<QLabel>(splash, "imgLogo");
  ASSERT_NE(logo, nullptr);
  const QPixmap picture = logo->pixmap();
  ASSERT_FALSE(picture.isNull());
  // A landscape photograph, shown squeezed into its taller box.
  EXPECT_EQ(QImageReader(":/splash/splash.jpg").size(), QSize(800, 600));
  EXPECT_EQ(picture.size(), logo->size());
  EXPECT_TRUE(logo->hasScaledContents());
  EXPECT_TRUE(logo->text().isEmpty());
}

TEST_F(SplashTest, StackingOrder) {
  frmSplash splash;
  QWidget* frame = Control(splash, "Frame1");
  ASSERT_NE(frame, nullptr);
  // Qt keeps a parent's children bottom first.
  QStringList topmostFirst;
  for (QObject* child : frame->children()) {
    if (child->isWidgetType()) topmostFirst.prepend(child->objectName());
  }
  const QStringList expected = {"Label2",     "Label1",         "imgLogo",          "lblCopyright",
                                "lblCompany", "lblProductName", "lblCompanyProduct"};
  EXPECT_EQ(topmostFirst, expected);

  QWidget* start = Control(splash, "Command1");
  ASSERT_NE(start, nullptr);
  QWidget* client = start->parentWidget();
  EXPECT_GT(client->children().indexOf(start), client->children().indexOf(frame));
  EXPECT_EQ(client->childAt(start->geometry().center()), start);

  // The picture hides the empty product name; the copyright line covers the
  // top 45 twips of the company line.
  EXPECT_TRUE(Control(splash, "imgLogo")->geometry().contains(Control(splash, "lblProductName")->geometry()));
  const QRect overlap = Control(splash, "lblCopyright")->geometry() & Control(splash, "lblCompany")->geometry();
  EXPECT_EQ(overlap.height(), 45 / 15);
}

TEST_F(SplashTest, OnlyTheStartButtonTakesTheFocus) {
  frmSplash splash;
  auto* start = Control<QPushButton>(splash, "Command1");
  ASSERT_NE(start, nullptr);
  for (QWidget* widget : splash.findChildren<QWidget*>()) {
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_EQ(widget->focusPolicy() == Qt::NoFocus, widget != start);
  }
  EXPECT_FALSE(start->isDefault());
  EXPECT_FALSE(start->autoDefault());

  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
  EXPECT_EQ(QApplication::focusWidget(), start);
}

TEST_F(SplashTest, StaysUpUntilDismissed) {
  frmSplash splash;
  splash.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(splash.isVisible());
}

TEST_F(SplashTest, KeysThatProduceACharacterCloseIt) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;  // as the keyboard reports it
    bool closes;
  };
  const Case cases[] = {
      {"A", Qt::Key_A, Qt::ShiftModifier, "A", true},
      {"a", Qt::Key_A, Qt::NoModifier, "a", true},
      {"7", Qt::Key_7, Qt::NoModifier, "7", true},
      {"comma", Qt::Key_Comma, Qt::NoModifier, ",", true},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", true},
      {"Return", Qt::Key_Return, Qt::NoModifier, "\r", true},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", true},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", true},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", true},
      {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", true},
      {"F1", Qt::Key_F1, Qt::NoModifier, "", false},
      {"Left", Qt::Key_Left, Qt::NoModifier, "", false},
      {"Down", Qt::Key_Down, Qt::NoModifier, "", false},
      {"Shift alone", Qt::Key_Shift, Qt::NoModifier, "", false},
      {"Ctrl alone", Qt::Key_Control, Qt::NoModifier, "", false},
  };
  // The key goes to the focused Start button, as typing does, or straight
  // to the window; either way the window previews it and closes on the
  // press itself (the button alone would wait for the release of a space).
  const char* const targets[] = {"Command1", "frmSplash"};
  for (const Case& c : cases) {
    for (const char* target : targets) {
      SCOPED_TRACE(std::string(c.name) + " to " + target);
      frmSplash splash;
      QWidget* receiver = splash.objectName() == target ? &splash : Control(splash, target);
      ASSERT_NE(receiver, nullptr);
      splash.show();

      QTest::sendKeyEvent(QTest::Press, receiver, c.key, c.text, c.modifiers);
      EXPECT_EQ(splash.isVisible(), !c.closes);

      QTest::sendKeyEvent(QTest::Release, receiver, c.key, c.text, c.modifiers);
      EXPECT_EQ(splash.isVisible(), !c.closes);
    }
  }
}

TEST_F(SplashTest, ClicksOnTheButtonOrTheBareFrameCloseIt) {
  struct Case {
    const char* target;
    QPoint at;  // in the target; a null point is its centre
    Qt::MouseButton button;
    bool closes;
  };
  const QPoint bareFrame(120, 255);  // below the picture, left of the small print
  const Case cases[] = {
      {"Command1", {}, Qt::LeftButton, true},
      {"Frame1", bareFrame, Qt::LeftButton, true},
      {"Frame1", QPoint(1, 1), Qt::LeftButton, true},  // on its outline
      {"Frame1", bareFrame, Qt::RightButton, false},
      {"clientArea", QPoint(3, 3), Qt::LeftButton, false},  // the margin outside the frame
      {"lblCompanyProduct", {}, Qt::LeftButton, false},
      {"Label1", {}, Qt::LeftButton, false},
      {"lblProductName", {}, Qt::LeftButton, false},
      {"Label2", {}, Qt::LeftButton, false},
      {"imgLogo", {}, Qt::LeftButton, false},
      {"lblCopyright", {}, Qt::LeftButton, false},
      {"lblCompany", {}, Qt::LeftButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + (c.button == Qt::RightButton ? " right" : ""));
    frmSplash splash;
    QWidget* target = Control(splash, c.target);
    ASSERT_NE(target, nullptr);
    if (!c.at.isNull()) {
      ASSERT_EQ(target->childAt(c.at), nullptr);  // nothing covers the spot
    }
    splash.show();

    QTest::mouseClick(target, c.button, Qt::NoModifier, c.at);

    EXPECT_EQ(splash.isVisible(), !c.closes);
  }
}

TEST_F(SplashTest, ACloseRequestClosesIt) {
  frmSplash splash;
  splash.show();
  EXPECT_TRUE(splash.close());
  EXPECT_FALSE(splash.isVisible());
}

}  // namespace
