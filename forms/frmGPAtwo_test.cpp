/*
 * Drives the main window of a grade-point calculator with simulated clicks, keys and menu
 * triggers, then checks what its boxes, columns, focus and accessibility interfaces report. Most
 * tests run in a fixture with a shown window and a list of the messages raised, so a command can
 * be judged by the text it showed and by comparing snapshots taken before and after. A second
 * fixture lets real message boxes appear and dismisses them by key, to test what happens while one
 * is up. The message list keeps growing during a test, so loops over several cases clear it before
 * each one. Many checks depend on the window being active, since focus and shortcuts follow
 * activation.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "course/course.h"
#include "coursetable/coursecolumn.h"
#include "forms/look.h"
#include "forms/test_support.h"
#include "forms/test_window.h"
#include "help/helpdocs.h"

namespace {

// Row order is kept, so a whole column can be compared with one expected list, which also catches
// extra or missing rows.
QStringList Rows(const CourseColumn* list) {
  QStringList rows;
  for (int row = 0; row < list->count(); ++row) rows.append(QString::fromStdString(list->rowText(row)));
  return rows;
}

class MainWindowTest : public ShownMainWindow {
 protected:
  // Replaces the text of both boxes and presses the button with a real mouse click. It does not
  // check that the course was accepted; a refused entry leaves its text in the boxes and adds a
  // message, so tests that rely on the rows check them or the message list afterwards.
  void enter(const QString& hours, const QString& letter) {
    window.txtCH->setText(hours);
    window.txtLG->setText(letter);
    QTest::mouseClick(window.cmdEnter, Qt::LeftButton);
  }

  // Every text of the window, to show that a command changed nothing.
  QStringList snapshot() const {
    // Covers line edits and course columns, including hidden and disabled ones, because
    // findChildren ignores visibility. Focus and row selection are not captured, so a test that
    // cares about them must check them itself. The order follows the object tree, which makes two
    // snapshots of the same window comparable item by item.
    QStringList texts;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) texts << box->objectName() + "=" + box->text();
    for (const CourseColumn* list : window.findChildren<CourseColumn*>())
      texts << list->objectName() + "=" + Rows(list).join("|");
    return texts;
  }
};

TEST_F(MainWindowTest, ControlsStandWhereDesignedAt96Dpi) {
  // The size is that of the central widget, so the menu bar and the window frame play no part in
  // it.
  EXPECT_EQ(window.centralWidget()->size(), QSize(516, 441));
  EXPECT_EQ(window.windowTitle(), "Tallisk 3.1");
  const std::pair<const char*, QRect> expected[] = {
      {"txtCH", {219, 64, 33, 33}},         {"txtLG", {312, 64, 33, 33}},        {"txt1", {64, 232, 81, 33}},
      {"txt2", {64, 280, 81, 33}},          {"txt3", {64, 328, 81, 33}},         {"txtGPA", {237, 368, 81, 33}},
      {"txtTotalQ", {200, 296, 41, 33}},    {"txtTotalCH", {312, 296, 41, 33}},  {"txtTotalC", {392, 296, 41, 33}},
      {"lst1", {200, 168, 41, 108}},        {"lstLetters", {256, 168, 41, 108}}, {"Lst2", {312, 168, 41, 108}},
      {"lst3", {464, 112, 41, 212}},        {"cmdEnter", {384, 56, 65, 49}},     {"cmdTotal", {384, 192, 65, 49}},
      {"cmdStartOver", {416, 360, 81, 33}}, {"cmdExit", {416, 400, 81, 33}},     {"cmdClearV", {136, 64, 49, 33}},
      {"Label1", {196, 24, 81, 17}},        {"Label5", {197, 40, 81, 17}},       {"Label13", {56, 160, 97, 57}},
      {"Label14", {24, 37, 73, 17}},        {"Label2", {237, 344, 81, 17}},      {"lblTotals", {248, 304, 57, 17}},
  };
  for (const auto& [name, rect] : expected) {
    const QWidget* control = window.findChild<QWidget*>(name);
    // A misspelt or renamed control stops the test here, before the next line would dereference a
    // null pointer.
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->geometry(), rect) << name;
  }
  // lst3 has a place in the table above but must stay hidden: it holds the attempted hours for the
  // totals, not something the student reads.
  EXPECT_FALSE(window.lst3->isVisible());
  EXPECT_EQ(window.cmdClearV->text(), " Clear Values");
  EXPECT_EQ(window.Label14->text(), "   # 1 ");
}

TEST_F(MainWindowTest, WindowIsFixedWithoutMinimiseOrMaximise) {
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // Equal minimum and maximum sizes are what stop the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts) {
  // An empty key sequence in the last place means the item must have no shortcut at all, not that
  // the shortcut goes unchecked.
  const std::tuple<QAction*, const char*, const char*, QKeySequence> items[] = {
      {window.mnuFileNew, "mnuFileNew", "&New", QKeySequence("Ctrl+N")},
      {window.mnuFileExit, "mnuFileExit", "&Exit", QKeySequence("Ctrl+X")},
      {window.mnuEditClearValues, "mnuEditClearValues", "Clear Values", {}},
      {window.mnuEnterValues, "mnuEnterValues", "Enter Values", {}},
      {window.mnuTotalGPA, "mnuTotalGPA", "Calculate GPA", {}},
      {window.mnuReadMe, "mnuReadMe", "ReadMe", {}},
      {window.mnuInstructions, "mnuInstructions", "Instructions", QKeySequence("F1")},
  };
  for (const auto& [action, name, caption, shortcut] : items) {
    EXPECT_EQ(action->objectName(), name);
    EXPECT_EQ(action->text(), caption) << name;
    EXPECT_EQ(action->shortcut(), shortcut) << name;
  }
  EXPECT_TRUE(window.mnuFileBar1->isSeparator());
  EXPECT_EQ(window.mnuFile->title(), "&File");
  EXPECT_EQ(window.mnuEdit->title(), "&Edit");
  EXPECT_EQ(window.mnuHelp->title(), "&Help");
}

// AT-SPI lays a menu item's keys out as mnemonic;path;shortcut, and screen
// readers speak the shortcut from the third place.
TEST_F(MainWindowTest, MenuItemsTellAScreenReaderTheirKeys) {
  // The first key comes from the ampersand in the caption: "&New" gives Alt+N, while "Clear
  // Values" has none and so reports an empty string. The empty places must still be present, or
  // the shortcut would move out of third place.
  const std::tuple<QAction*, const char*, QStringList> items[] = {
      {window.mnuFileNew, "New", {"Alt+N", "", "Ctrl+N"}},
      {window.mnuFileExit, "Exit", {"Alt+E", "", "Ctrl+X"}},
      {window.mnuEditClearValues, "Clear Values", {"", "", ""}},
      {window.mnuInstructions, "Instructions", {"", "", "F1"}},
  };
  for (const auto& [action, name, keys] : items) {
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->role(), QAccessible::MenuItem) << name;
    EXPECT_EQ(item->text(QAccessible::Name), name);
    // The item must hang under the first object its action was added to. constFirst needs a
    // non-empty list, so each action here has to be attached to something.
    EXPECT_EQ(item->parent()->object(), action->associatedObjects().constFirst()) << name;
    ASSERT_NE(item->actionInterface(), nullptr) << name;
    EXPECT_EQ(item->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()), keys);
  }
  // Gives the command something to remove; with an empty box the check after it would pass even if
  // nothing ran.
  window.txtCH->setText("3");
  QAccessible::queryAccessibleInterface(window.mnuEditClearValues)
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(window.txtCH->text(), "") << "pressed through the screen reader, the item runs its command";
}

// Screen readers read an alert's text after its title.
TEST(MessageBoxTest, TellsAScreenReaderItsMessageAsItsText) {
  // The box is examined without being shown. The leading spaces belong to the message and must
  // come back unchanged.
  QMessageBox box(QMessageBox::NoIcon, "Tallisk", "   Invalid Character", QMessageBox::Ok);
  QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
  EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
  EXPECT_EQ(alert->text(QAccessible::Name), "Tallisk");
  // The message belongs in the text interface alone, so the description stays empty.
  EXPECT_EQ(alert->text(QAccessible::Description), "");
  QAccessibleTextInterface* text = alert->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), "   Invalid Character");
}

// The real boxes run no event loop of their own: a command returns with its
// box up, the box holds every window until dismissed, and what follows it runs
// then. Nothing here records the messages.
class RealMessageBoxTest : public testing::Test {
 protected:
  // EXPECT is used because a fatal assertion returns from its function, which a constructor does
  // not allow. The wait matters: focus set on an inactive window does not make the control the
  // application's focus widget.
  RealMessageBoxTest() {
    window.showCentred();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The one box up, shown over the window and holding the program's input.
  QMessageBox* boxUp() {
    // Finds boxes that are children of the window. With none or several up it records a failure
    // and returns null, so callers assert on the result before using it.
    const QList<QMessageBox*> boxes = window.findChildren<QMessageBox*>();
    EXPECT_EQ(boxes.size(), 1);
    if (boxes.size() != 1) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowActive(boxes[0]));
    EXPECT_EQ(QApplication::activeModalWidget(), boxes[0]);
    EXPECT_EQ(boxes[0]->windowModality(), Qt::ApplicationModal);
    return boxes[0];
  }

  static void dismiss(QMessageBox* box) {
    // The QPointer turns null when the box is destroyed, which is how the wait sees that it is
    // really gone and not just hidden. The caller's raw pointer is dangling after this returns.
    QPointer<QMessageBox> gone = box;
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&gone] { return gone.isNull(); }));  // each box is its own
  }

  TestWindow window;
};

TEST_F(RealMessageBoxTest, AMessageReturnsTheFocusToTheBoxItCameFrom) {
  // Focus goes to the letter box, not the hours box where the window starts, so getting it back
  // cannot be mistaken for a return to the default. The later click() call does not move focus the
  // way a mouse press can.
  window.txtLG->setFocus();
  window.txtLG->setText("A");
  window.cmdEnter->click();  // no credit hours
  QMessageBox* box = boxUp();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text().toStdString(), course::kEnterCreditHours);
  dismiss(box);
  // The window system gives the window back its activation (offscreen has
  // none to do it); the caret is then where it was.
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::focusWidget(), window.txtLG);
  EXPECT_EQ(window.lst1->count(), 0);
}

TEST_F(RealMessageBoxTest, TheProgramEndsOnlyOnceTheFarewellIsDismissed) {
  // The farewell takes its figure from the text of this box, so a value put there directly is
  // enough and no course is needed.
  window.txtGPA->setText("3.500");
  window.cmdExit->click();
  QMessageBox* box = boxUp();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "3.500  You must be a nerd!");
  EXPECT_FALSE(window.hasEnded());
  // Asked to leave again while the farewell is up: no second farewell, and
  // the window stays until it is dismissed.
  window.mnuFileExit->trigger();
  // close() returns false when the window refuses the close event, which it must do for as long as
  // the farewell is up.
  EXPECT_FALSE(window.close());
  EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 1);
  dismiss(box);
  EXPECT_TRUE(window.hasEnded());
  // Once the farewell has been dismissed, the same request is granted and raises no further box.
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(window.findChildren<QMessageBox*>().isEmpty());
}

TEST_F(MainWindowTest, TabVisitsTheFocusOrderAndComesBack) {
  // The walk starts in txtCH and the expected list ends with it, so the last step proves that the
  // order wraps round. The hidden lst3 and the three total boxes are not stops.
  EXPECT_EQ(QApplication::focusWidget(), window.txtCH);
  const QWidget* expected[] = {window.txtLG,     window.cmdEnter, window.cmdTotal, window.cmdStartOver, window.cmdExit,
                               window.cmdClearV, window.Lst2,     window.lst1,     window.lstLetters,   window.txt1,
                               window.txt2,      window.txt3,     window.txtGPA,   window.txtCH};
  for (const QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, ReturnAndEscapeAddNoCourse) {
  window.txtCH->setText("3");
  window.txtLG->setText("A");
  for (QWidget* focus : {static_cast<QWidget*>(window.txtCH), static_cast<QWidget*>(window.txtLG)}) {
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(focus, Qt::Key_Escape);
  }
  EXPECT_EQ(window.lst1->count(), 0);
  EXPECT_EQ(window.txtCH->text(), "3");
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, CtrlXInAnEntryBoxExitsAndCutsNothing) {
  // A known clipboard text and a full selection give a cut something to take and something to
  // overwrite. Ctrl+X is also the usual cut key of a line edit, so the test shows that the Exit
  // shortcut wins.
  QApplication::clipboard()->setText("untouched");
  window.txtCH->setText("3");
  window.txtCH->selectAll();
  QTest::keyClick(window.txtCH, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(window.hasEnded());
  EXPECT_EQ(window.txtCH->text(), "3");
  EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
  // With the result box empty the farewell has no figure in it.
  EXPECT_EQ(messages.shown, QStringList{"          See Ya!"});
}

TEST_F(MainWindowTest, AcceptedCoursesAppendRowsAndEmptyTheBoxes) {
  enter("3", "A");
  enter("4", "f");
  enter("03", "b");
  // Quality points are hours times grade points: 3 x 4 = 12 for the A, 4 x 0 = 0 for the f, and 3
  // x 3 = 9 for the b. A failed course earns 0 hours in Lst2 but still counts its 4 attempted
  // hours in lst3. Hours and letters are listed as typed, so "03" and the lower case survive.
  EXPECT_EQ(Rows(window.lst1), (QStringList{"12", "0", "9"}));
  EXPECT_EQ(Rows(window.Lst2), (QStringList{"3", "0", "03"}));
  EXPECT_EQ(Rows(window.lstLetters), (QStringList{"A", "f", "b"}));
  EXPECT_EQ(Rows(window.lst3), (QStringList{"3", "4", "03"}));
  EXPECT_EQ(window.txtCH->text(), "");
  EXPECT_EQ(window.txtLG->text(), "");
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, RefusedEntryShowsOneMessageAndChangesNothing) {
  enter("3", "A");
  // The pairs also fix which complaint wins. A missing letter is reported before bad hours ("abc"
  // with no letter), and a bad letter before missing hours ("E" with no hours). The messages
  // differ in their leading spaces: two for a bad letter, three for bad hours. 1e308 fits in a
  // double, but at four points an hour for an A it would come to 4e308, past the limit of about
  // 1.8e308.
  const std::tuple<QString, QString, QString> refused[] = {
      {"", "", "    Enter Values"},           {"abc", "", "    Enter Letter Grade"},
      {"", "E", "  Invalid Character"},       {"3", "A ", "  Invalid Character"},
      {"", "A", "    Enter Credit Hours"},    {"3 hrs", "A", "   Invalid Character"},
      {"1e308", "A", "   Invalid Character"},
  };
  for (const auto& [hours, letter, message] : refused) {
    messages.shown.clear();
    window.txtCH->setFocus();
    window.txtCH->setText(hours);
    window.txtLG->setText(letter);
    // Taken after the boxes are filled, so the refused text itself is expected to stay for the
    // student to correct.
    const QStringList before = snapshot();
    window.cmdEnter->click();  // as from the keyboard, which leaves the focus where it was
    EXPECT_EQ(messages.shown, QStringList{message}) << hours.toStdString() << "/" << letter.toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(QApplication::focusWidget(), window.txtCH);
  }
}

TEST_F(MainWindowTest, ResultBoxIsReadOnlyButSelectable) {
  // Read-only blocks typing, not setText, so the test can fill the box itself.
  window.txtGPA->setText("4.000");
  window.txtGPA->setFocus();
  QTest::keyClicks(window.txtGPA, "9");
  EXPECT_EQ(window.txtGPA->text(), "4.000");
  EXPECT_TRUE(window.txtGPA->hasFocus());
  window.txtGPA->selectAll();
  EXPECT_EQ(window.txtGPA->selectedText(), "4.000");
  EXPECT_FALSE(window.txtTotalQ->isEnabled());
}

TEST_F(MainWindowTest, EditMenuEntriesWithoutActionChangeNothing) {
  // With a course in the table a calculation would have totals to write, so an unchanged snapshot
  // means something.
  enter("3", "A");
  const QStringList before = snapshot();
  window.mnuEnterValues->trigger();
  window.mnuTotalGPA->trigger();
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, CalculateWritesResultEarlierFiguresAndTotals) {
  enter("4", "B");
  enter("3", "C");
  window.txt2->setText("3");
  QTest::mouseClick(window.cmdTotal, Qt::LeftButton);
  EXPECT_TRUE(messages.shown.isEmpty());
  // (18 / 7 + 3) / 2
  EXPECT_EQ(window.txtGPA->text(), "2.786");
  // Blank boxes stay blank and are left out of the average. Counted as zeros, they would make it
  // (2.571 + 3) / 4 = 1.393 instead of 2.786.
  EXPECT_EQ(window.txt1->text(), "");
  // A figure that takes part is rewritten with three decimals, here from "3".
  EXPECT_EQ(window.txt2->text(), "3.000");
  EXPECT_EQ(window.txt3->text(), "");
  EXPECT_EQ(window.txtTotalQ->text(), "18");
  EXPECT_EQ(window.txtTotalC->text(), "7");
  EXPECT_EQ(window.txtTotalCH->text(), "7");

  // A course added afterwards leaves the result alone until the next press.
  enter("3", "F");
  EXPECT_EQ(window.txtGPA->text(), "2.786");
  EXPECT_EQ(window.txtTotalC->text(), "7");
}

TEST_F(MainWindowTest, RefusedCalculationShowsOneMessageAndChangesNothing) {
  // Empty hours mean that no course is entered. When both boxes are bad, the first is the one
  // named. A course of 0 hours is accepted as a row, yet leaves nothing to divide by, so it gets a
  // message of its own.
  const std::tuple<QString, QString, QString, QString> cases[] = {
      // hours of the one course, txt1, txt2, message
      {"3", "3", "3..", "Invalid Character in box #2"},
      {"3", "abc", "abc", "Invalid Character in box #1"},
      {"", "", "", "    Enter Values"},
      {"0", "", "", "  No Attempted Credit Hours"},
  };
  for (const auto& [hours, first, second, message] : cases) {
    // Without this the rows of earlier cases would remain, and the cases with no course or no
    // attempted hours could not arise.
    window.cmdStartOver->click();
    if (!hours.isEmpty()) enter(hours, "A");
    window.txt1->setText(first);
    window.txt2->setText(second);
    // Stands for an earlier result, which a refused calculation must neither clear nor overwrite.
    window.txtGPA->setText("1.000");
    messages.shown.clear();
    const QStringList before = snapshot();
    window.cmdTotal->click();
    EXPECT_EQ(messages.shown, QStringList{message});
    EXPECT_EQ(snapshot(), before) << message.toStdString();
  }
}

TEST_F(MainWindowTest, SelectionCarriesAcrossTheVisibleColumns) {
  for (const char* letter : {"A", "B", "C"}) enter("3", letter);
  // The hidden lst3 must keep no selection, so only the three visible columns follow one another.
  const auto expectRow = [this](int row) {
    EXPECT_EQ(window.lst1->selectedRow(), row);
    EXPECT_EQ(window.Lst2->selectedRow(), row);
    EXPECT_EQ(window.lstLetters->selectedRow(), row);
    EXPECT_EQ(window.lst3->selectedRow(), -1);
  };
  // Each column shows one column of the shared courseTable, so an index has to be built with that
  // list's own modelColumn. visualRect answers in viewport coordinates, which is why the click
  // goes to the viewport.
  const QModelIndex second = window.courseTable->index(1, window.Lst2->modelColumn());
  QTest::mouseClick(window.Lst2->viewport(), Qt::LeftButton, {}, window.Lst2->visualRect(second).center());
  expectRow(1);

  // The row was chosen in Lst2, so Down reaching row 2 shows that this column's current row moved
  // too, and not just its highlight.
  window.lstLetters->setFocus();
  QTest::keyClick(window.lstLetters, Qt::Key_Down);
  expectRow(2);
  QTest::keyClick(window.lstLetters, Qt::Key_Home);
  expectRow(0);
  window.lst1->setFocus();
  QTest::keyClick(window.lst1, Qt::Key_End);
  expectRow(2);
  EXPECT_TRUE(messages.shown.isEmpty());
}

// Every way a student moves the row, in any visible column, moves it in all
// three; a click on the blank below the rows or Ctrl with a click on the
// selected row leaves a column with its row.
TEST_F(MainWindowTest, EveryWayOfChoosingARowChoosesItAcrossTheTable) {
  // Must be large enough that two pages down from row 1 stop short of the last row; otherwise the
  // paging steps would be clamped and their expected rows would be wrong.
  constexpr int kRows = 30;
  for (int i = 0; i < kRows; ++i) enter("3", "A");
  // Worked out when a move runs, not when the table of moves is built, because the rectangle
  // depends on how far the column has scrolled by then.
  const auto rowCentre = [this](CourseColumn* column, int row) {
    return column->visualRect(window.courseTable->index(row, column->modelColumn())).center();
  };
  const int rowHeight = window.lst1->visualRect(window.courseTable->index(0, window.lst1->modelColumn())).height();
  // A page is the number of whole rows that fit, less one. For example, a 102-pixel viewport with
  // 17-pixel rows gives 102 / 17 - 1 = 5.
  const int page = window.lst1->viewport()->height() / rowHeight - 1;
  // With a page of one row, Page Down could not be told from Down.
  ASSERT_GT(page, 1);
  struct Move {
    const char* what;
    std::function<void()> act;
    int row;
  };
  // The moves build on one another: each starts from the row the one before it left, so their
  // order cannot be changed freely. With a page of 5 the expected rows run 1, 6, 11, 6, 29, 29,
  // 28, 28, 28, 23, 0.
  const Move moves[] = {
      {"click row 1 of Lst2",
       [&] { QTest::mouseClick(window.Lst2->viewport(), Qt::LeftButton, {}, rowCentre(window.Lst2, 1)); }, 1},
      {"Page Down in Lst2", [&] { QTest::keyClick(window.Lst2, Qt::Key_PageDown); }, 1 + page},
      {"Page Down in lst1", [&] { QTest::keyClick(window.lst1, Qt::Key_PageDown); }, 1 + 2 * page},
      {"Page Up in lstLetters", [&] { QTest::keyClick(window.lstLetters, Qt::Key_PageUp); }, 1 + page},
      {"End in lst1", [&] { QTest::keyClick(window.lst1, Qt::Key_End); }, kRows - 1},
      {"Page Down in lstLetters at the end", [&] { QTest::keyClick(window.lstLetters, Qt::Key_PageDown); }, kRows - 1},
      {"Up in lstLetters", [&] { QTest::keyClick(window.lstLetters, Qt::Key_Up); }, kRows - 2},
      {"Ctrl+click on the selected row of lst1",
       [&] {
         QTest::mouseClick(window.lst1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                           rowCentre(window.lst1, kRows - 2));
       },
       kRows - 2},
      {"Ctrl+Space in Lst2", [&] { QTest::keyClick(window.Lst2, Qt::Key_Space, Qt::ControlModifier); }, kRows - 2},
      {"Page Up in lst1", [&] { QTest::keyClick(window.lst1, Qt::Key_PageUp); }, kRows - 2 - page},
      {"Home in Lst2", [&] { QTest::keyClick(window.Lst2, Qt::Key_Home); }, 0},
  };
  for (const Move& move : moves) {
    move.act();
    for (const CourseColumn* column : {window.lst1, window.Lst2, window.lstLetters}) {
      EXPECT_EQ(column->selectedRow(), move.row) << move.what << ", " << column->objectName().toStdString();
    }
    EXPECT_EQ(window.lst3->selectedRow(), -1) << move.what;
  }
  // With only three rows, the lists have blank room below them.
  window.cmdStartOver->click();
  for (const char* letter : {"A", "B", "C"}) enter("3", letter);
  QTest::mouseClick(window.lstLetters->viewport(), Qt::LeftButton, {}, rowCentre(window.lstLetters, 2));
  const QPoint blank(5, window.lstLetters->viewport()->height() - 5);
  // Confirms that the point really lies below the last row; if it hit a row, the click would test
  // something else.
  ASSERT_FALSE(window.lstLetters->indexAt(blank).isValid());
  QTest::mouseClick(window.lstLetters->viewport(), Qt::LeftButton, {}, blank);
  for (const CourseColumn* column : {window.lst1, window.Lst2, window.lstLetters}) EXPECT_EQ(column->selectedRow(), 2);
  // Typing a letter in the letters column finds its row, even when the row
  // was last chosen in another column.
  QTest::mouseClick(window.lst1->viewport(), Qt::LeftButton, {}, rowCentre(window.lst1, 0));
  window.lstLetters->setFocus();
  // The search must move from row 0, chosen in lst1, to the B in row 1.
  QTest::keyClick(window.lstLetters, Qt::Key_B);
  for (const CourseColumn* column : {window.lst1, window.Lst2, window.lstLetters}) EXPECT_EQ(column->selectedRow(), 1);
  EXPECT_TRUE(messages.shown.isEmpty());
}

// A column as a screen reader sees it: its rows, each with its column and
// place and the whole course as its description, the selected one and the
// one with the focus. (The events that announce them reach only a real
// accessibility bridge; e2e/atspi_test.py listens to them.)
TEST_F(MainWindowTest, AColumnShowsAScreenReaderItsRows) {
  for (const char* letter : {"A", "B", "F"}) enter("3", letter);
  window.lstLetters->setFocus();
  QTest::keyClick(window.lstLetters, Qt::Key_Home);
  QTest::keyClick(window.lstLetters, Qt::Key_Down);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.lstLetters);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Letter Grades");
  ASSERT_EQ(list->childCount(), 3);
  QAccessibleInterface* row = list->child(1);
  EXPECT_EQ(row->role(), QAccessible::ListItem);
  // The course number counts from one, so child 1 is course 2. The name starts with the cell of
  // this column, while the description gives the whole course: 3 hours at 3 points for a B make 9.
  EXPECT_EQ(row->text(QAccessible::Name), "B, Letter Grades, course 2 of 3");
  EXPECT_EQ(row->text(QAccessible::Description), "3 hours, B, 9 quality points");
  EXPECT_TRUE(row->state().selected);
  EXPECT_TRUE(row->state().focused);
  // These compare interface pointers, so the column has to hand out the same interface each time
  // it is asked for the same row.
  EXPECT_EQ(row->parent(), list);
  EXPECT_EQ(list->indexOfChild(row), 1);
  EXPECT_EQ(list->focusChild(), row);
  EXPECT_FALSE(list->child(0)->state().selected);
  ASSERT_NE(list->tableInterface(), nullptr);
  EXPECT_EQ(list->tableInterface()->selectedRows(), QList<int>{1});
  // Selection is shared between the columns but focus is not: the same course is selected in lst1,
  // while the keyboard focus stays in lstLetters.
  QAccessibleInterface* quality = QAccessible::queryAccessibleInterface(window.lst1);
  EXPECT_EQ(quality->child(1)->text(QAccessible::Name), "9, Quality Points, course 2 of 3");
  EXPECT_TRUE(quality->child(1)->state().selected);
  EXPECT_FALSE(quality->child(1)->state().focused);

  // Start Over takes the rows away from the reader too.
  window.cmdStartOver->click();
  // The interface of the list is still valid because its widget lives on; the row interface
  // obtained earlier is not used again once its course is gone.
  EXPECT_EQ(list->childCount(), 0);
  EXPECT_EQ(list->child(0), nullptr);
}

// The focus frame goes with the focus to every stop and leaves each behind.
TEST_F(MainWindowTest, AFocusFrameSurroundsWhateverHasTheFocus) {
  const auto* ring = window.findChild<QFocusFrame*>();
  ASSERT_NE(ring, nullptr);
  // The distance from a control's edge to the outer edge of the frame. With a gap of 2 and a width
  // of 3, for instance, a 33 x 33 box would have a 43 x 43 frame.
  const int outside = look::kFocusFrameGap + look::kFocusFrameWidth;
  for (int stop = 0; stop < 14; ++stop) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Mapped to the central widget so that the control and the frame are compared in the same
    // coordinates.
    const QRect control(focused->mapTo(window.centralWidget(), QPoint(0, 0)), focused->size());
    EXPECT_TRUE(ring->isVisible()) << focused->objectName().toStdString();
    EXPECT_EQ(ring->geometry(), control.adjusted(-outside, -outside, outside, outside))
        << focused->objectName().toStdString();
    // Geometry alone does not prove that the frame is painted, so one pixel of its outermost left
    // column is read, halfway down. Using widget coordinates in the image relies on a device pixel
    // ratio of 1.
    const QImage shot = window.centralWidget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(control.left() - outside, control.center().y()), look::kFocusFrameColour)
        << focused->objectName().toStdString();
    QTest::keyClick(focused, Qt::Key_Tab);
  }
}

TEST_F(MainWindowTest, ClearValuesEmptiesOnlyTheEntryBoxes) {
  enter("3", "A");
  window.txt1->setText("3");
  window.cmdTotal->click();
  for (const auto& clear : {std::function<void()>([this] { window.cmdClearV->click(); }),
                            std::function<void()>([this] { window.mnuEditClearValues->trigger(); })}) {
    window.txtCH->setText("4");
    window.txtLG->setText("B");
    // The expected state is the current one with just the two entry boxes emptied, so losing a
    // row, a total or the result would show. The search texts cannot touch the totals:
    // "txtTotalCH=3" does not contain "txtCH=".
    QStringList expected = snapshot();
    expected.replaceInStrings("txtCH=4", "txtCH=").replaceInStrings("txtLG=B", "txtLG=");
    clear();
    EXPECT_EQ(snapshot(), expected);
  }
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, StartOverLeavesTheWindowAsItOpened) {
  // Taken before anything is entered, so it is the state that each way of starting over has to
  // restore.
  const QStringList opened = snapshot();
  for (const auto& startOver :
       {std::function<void()>([this] { window.cmdStartOver->click(); }),
        std::function<void()>([this] { window.mnuFileNew->trigger(); }),
        std::function<void()>([this] { QTest::keyClick(window.txt1, Qt::Key_N, Qt::ControlModifier); })}) {
    enter("3", "A");
    window.txt1->setText("3");
    window.cmdTotal->click();
    window.txtCH->setText("4");
    window.txt1->setFocus();
    startOver();
    EXPECT_EQ(snapshot(), opened);
  }
  // The first course after a fresh start must land in row 0, with 4 x 3 = 12 points, which shows
  // that no earlier row lingers in the table.
  enter("4", "B");
  EXPECT_EQ(window.lst1->rowText(0), "12");
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, ExitShowsTheFarewellOnceAndAsksNoClose) {
  // Each way out takes the window as an argument, because a window that has ended cannot be used
  // for the next one.
  const std::function<void(TestWindow&)> exits[] = {
      [](TestWindow& w) { w.cmdExit->click(); },
      [](TestWindow& w) { w.mnuFileExit->trigger(); },
      [](TestWindow& w) {
        // The access key presses the button as a short animated click.
        QTest::keyClick(w.txtCH, Qt::Key_X, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.hasEnded(); }));
      },
  };
  // The fixture's own window is closed first; any farewell it records is dropped when the list is
  // cleared inside the loop.
  window.close();
  for (const auto& exit : exits) {
    TestWindow fresh;
    fresh.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh));
    fresh.txtGPA->setText("3.500");
    messages.shown.clear();
    exit(fresh);
    EXPECT_TRUE(fresh.hasEnded());
    fresh.close();  // the window going away as the program ends brings no second farewell
    EXPECT_EQ(messages.shown, QStringList{"3.500  You must be a nerd!"});
  }
}

TEST_F(MainWindowTest, CloseRequestShowsTheFarewellOnceAndIsGranted) {
  window.txtGPA->setText(".000");
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(messages.shown.isEmpty());  // no band holds for 0: no message at all

  // The first window is already closed, so the second case needs another. Its farewell arrives in
  // the same message list, which is not tied to one window.
  TestWindow other;
  other.show();
  other.txtGPA->setText("2.000");
  EXPECT_TRUE(other.close());
  EXPECT_FALSE(other.isVisible());
  EXPECT_EQ(messages.shown, QStringList{"2.000  Maybe you should get a study partner!"});
}

TEST_F(MainWindowTest, HelpCommandsOpenTheirDocumentsWithoutChangingTheWindow) {
  // Created before the first command, so its list holds the launches in order: F1, the
  // Instructions item, then ReadMe.
  LaunchRecorder viewer;
  enter("3", "A");
  const QStringList before = snapshot();
  window.txtCH->setFocus();
  QTest::keyClick(window.txtCH, Qt::Key_F1);
  window.mnuInstructions->trigger();
  window.mnuReadMe->trigger();
  const QStringList& opened = viewer.launched;
  // Guards the indexing below, and also shows that F1 opened one document and not two.
  ASSERT_EQ(opened.size(), 3);
  EXPECT_TRUE(opened[0].endsWith("/Instructions.txt"));
  EXPECT_EQ(opened[1], opened[0]);
  EXPECT_TRUE(opened[2].endsWith("/ReadMe.txt"));
  EXPECT_EQ(snapshot(), before);
}

// The GPA box, the one result Tab reaches, carries the three totals for a
// screen reader, and tells it the attributes of its text as one run: a reader
// that builds the line from the runs then has the whole figure.
TEST_F(MainWindowTest, TheGpaBoxTellsAScreenReaderTheTotals) {
  enter("3", "A");
  enter("2", "F");
  QTest::mouseClick(window.cmdTotal, Qt::LeftButton);
  // The F earns no hours but its 2 attempted hours are divided by: 12 / (3 + 2) = 2.400.
  ASSERT_EQ(window.txtGPA->text(), "2.400");
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window.txtGPA);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), "GPA");
  EXPECT_EQ(box->text(QAccessible::Description),
            "Total Quality Points 12, Total Credit Hours Earned 3, Total Credit Hours Attempted 5");
  ASSERT_NE(box->textInterface(), nullptr);
  EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()), "2.400");
  // The first character, the last one, and the position after the text where the caret can stand.
  // All three must report the same run from 0 to 5, and the starting values of -1 show that the
  // call filled both in.
  for (int offset : {0, 4, 5}) {
    int start = -1, end = -1;
    box->textInterface()->attributes(offset, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
  }
  EXPECT_TRUE(box->state().readOnly);
  window.cmdStartOver->click();
  // Once the totals are cleared, the description must be empty too, not a list of labels without
  // figures.
  EXPECT_EQ(box->text(QAccessible::Description), "");
}

}  // namespace
