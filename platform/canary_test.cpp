// Asks stock Qt, with none of the program's accessibility interfaces
// installed, each question that an adaptation of the program's (in this
// folder, accessible/ and web/) answers for it. Each case prints whether its
// adaptation is still needed on this Qt, and fails with "can go: …" once Qt
// answers right by itself, so that a Qt upgrade names the adaptation to
// remove. Questions that need a window system or another platform say why
// they are not asked here; canary_table_test.cpp lists every labelled
// workaround in the tree, the page's included, with how it is asked.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <cstdio>
#include <string>

#include "testing/qt_test_main.h"

namespace {

void Report(const char* adaptation, const std::string& finding) {
  std::printf("[canary] %s on Qt %s: %s\n", adaptation, qVersion(), finding.c_str());
  std::fflush(stdout);
}

// Reports the verdict, and fails when Qt answers right by itself.
void StillNeeded(const char* adaptation, bool needed, const std::string& qtSays) {
  Report(adaptation, (needed ? "still needed: " : "can go: ") + qtSays);
  EXPECT_TRUE(needed) << "can go: " << adaptation << " (" << qtSays << ")";
}

std::string Str(const QString& text) { return text.toStdString(); }

TEST(Canary, LineEditReportsOneAttributeRunOverItsText) {
  QLineEdit box(QStringLiteral("3.083"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  int start = -1, end = -1;
  text->attributes(2, &start, &end);
  const bool covers = start <= 0 && end >= text->characterCount();
  StillNeeded("accessible/lineedit (attribute run)", !covers,
              "the run at character 2 of \"3.083\" is " + std::to_string(start) + ".." + std::to_string(end));
}

TEST(Canary, MessageBoxReportsItsTextAsText) {
  const QString message = QStringLiteral("  Invalid Character");
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tallisk"), message, QMessageBox::Ok);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  const QString asText = text ? text->text(0, text->characterCount()) : QString();
  const QString value = accessible->text(QAccessible::Value);
  const bool reports = asText == message && value == message;
  StillNeeded(
      "accessible/messagebox (message as text)", !reports,
      std::string("text interface ") + (text ? "\"" + Str(asText) + "\"" : "none") + ", value \"" + Str(value) + "\"");
}

TEST(Canary, MenuItemReportsItsKeysInThreeParts) {
  QMenu menu;
  QAction* item = menu.addAction(QStringLiteral("&New"));
  item->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
  QAccessibleInterface* accessibleMenu = QAccessible::queryAccessibleInterface(&menu);
  ASSERT_NE(accessibleMenu, nullptr);
  ASSERT_EQ(accessibleMenu->childCount(), 1);
  QAccessibleInterface* accessibleItem = accessibleMenu->child(0);
  QAccessibleActionInterface* actions = accessibleItem->actionInterface();
  ASSERT_NE(actions, nullptr);
  // What Qt's AT-SPI bridge sends as the key binding: the action's key
  // bindings, or else the item's accelerator text, joined by ";".
  QStringList keys = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction());
  if (keys.isEmpty() && !accessibleItem->text(QAccessible::Accelerator).isEmpty())
    keys.append(accessibleItem->text(QAccessible::Accelerator));
  const bool threeParts = keys.size() == 3 && keys.at(2) == QLatin1String("Ctrl+N");
  StillNeeded("accessible/menuitem (mnemonic;path;shortcut)", !threeParts,
              "the key binding sent is \"" + Str(keys.join(u';')) + "\"");
}

TEST(Canary, ReadOnlyLineEditRefusesAnInputMethodsText) {
  QLineEdit box(QStringLiteral("3.083"));
  box.setReadOnly(true);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("4"));
  QApplication::sendEvent(&box, &commit);
  StillNeeded("web/input_method (no input method's text in a read-only box)", box.text() != u"3.083",
              "a read-only box holding \"3.083\" given \"4\" holds \"" + Str(box.text()) + "\"");
}

TEST(Canary, AnnouncementEvent) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // The notification that stands in for it is compiled only before 6.8; it
  // can be deleted once 6.8 is the oldest Qt the program builds with.
  Report("platform/announce (notification before Qt 6.8)",
         "not built here: Qt has QAccessibleAnnouncementEvent; delete the fallback once Qt 6.8 is the oldest Qt");
#else
  Report("platform/announce (notification before Qt 6.8)", "still needed: this Qt has no announcement event");
#endif
}

// The window-system adaptations need a window manager, a compositor or
// Windows: the end-to-end tests show their behaviour there.
TEST(Canary, NotAskedOffscreen) {
  Report("platform/adaptations KeepFixedSizeWindowsWhole (Wayland maximise)",
         "not asked here: it needs a compositor that maximises (e2e/run_wayland.sh with weston, e2e/run_cage.sh); "
         "kiosk compositors such as cage will always impose their size");
  Report("platform/adaptations KeepFixedSizeWindowsWhole (title bar added late)",
         "not asked here: it needs a compositor that settles decorations after the first frame (cage 0.2; "
         "e2e/run_cage.sh checks the farewell box's size)");
  Report("platform/adaptations MessageBoxWidthForTitle (Qt's own title bar)",
         "not asked here: only a Wayland compositor without server-side decorations lets Qt draw the title bar");
  Report("platform/adaptations CentreWhenFramed (frame after show)",
         "not asked here: only an X11 window manager frames a window");
  Report("platform/adaptations ActivateToolWindowOnceShown (Windows)", "not asked here: Windows only");
  Report("platform/adaptations EndWhereTeardownHangs (Wayland teardown)",
         "not asked here: it needs a Wayland compositor, and shows only now and then as the program ends "
         "(e2e/run_wayland.sh, e2e/run_cage.sh)");
}

}  // namespace

int main(int argc, char** argv) { return RunQtTests<QApplication>(argc, argv); }
