#include "coursetable/coursecolumn.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <array>
#include <memory>

#include "coursetable/coursetable.h"

namespace {

// A view shown at the size of the window's lists.
void ShowAsAList(CourseColumn& view) {
  view.resize(41, 108);
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
}

// A row is in sight when the viewport shows it top to bottom; rows as wide
// as their text may reach beyond the viewport's right edge.
bool InSight(const CourseColumn& view, const QModelIndex& index) {
  const QRect row = view.visualRect(index);
  return row.isValid() && row.top() >= 0 && row.bottom() <= view.viewport()->rect().bottom();
}

QPoint RowCentre(const CourseColumn& view, int row) {
  return view.visualRect(view.model()->index(row, view.modelColumn())).center();
}

// Any table model will do: the view reads its rows through model() and its
// column, as Qt's own views do.
class OneColumn : public testing::Test {
 protected:
  OneColumn() : model(30, 3) {
    for (int row = 0; row < model.rowCount(); ++row) {
      for (int column = 0; column < model.columnCount(); ++column) {
        model.setItem(row, column, new QStandardItem(QString("r%1c%2").arg(row).arg(column)));
      }
    }
    view.setModel(&model);
    view.setModelColumn(1);
  }

  QStandardItemModel model;
  CourseColumn view;
};

TEST_F(OneColumn, ShowsTheRowsOfItsColumn) {
  EXPECT_EQ(view.modelColumn(), 1);
  EXPECT_EQ(view.count(), 30);
  EXPECT_EQ(view.rowText(0), "r0c1");
  EXPECT_EQ(view.rowText(29), "r29c1");
  EXPECT_EQ(view.rowText(30), "");
  EXPECT_EQ(view.selectedRow(), -1);
  ShowAsAList(view);
  // Only its own column has a place on screen.
  EXPECT_TRUE(view.visualRect(model.index(0, 1)).isValid());
  EXPECT_FALSE(view.visualRect(model.index(0, 0)).isValid());
  EXPECT_EQ(view.indexAt(RowCentre(view, 2)), model.index(2, 1));
}

TEST_F(OneColumn, TheKeysAndTheMouseChooseOneRow) {
  ShowAsAList(view);
  view.setFocus();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, RowCentre(view, 1));
  EXPECT_EQ(view.selectedRow(), 1);
  EXPECT_EQ(view.currentIndex(), model.index(1, 1));
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(view.selectedRow(), 2);
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(view.selectedRow(), 29);
  // The row chosen last is in sight.
  EXPECT_TRUE(InSight(view, view.currentIndex()));
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(view.selectedRow(), 0);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
  // Ctrl with a click on the selected row leaves it selected.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(view, 0));
  EXPECT_EQ(view.selectedRow(), 0);
  view.selectRow(5);
  EXPECT_EQ(view.selectedRow(), 5);
  EXPECT_EQ(view.currentIndex().row(), 5);
}

TEST(CourseColumn, ABlankClickBelowTheRowsKeepsTheSelectedRow) {
  CourseTable table;
  for (int i = 0; i < 3; ++i) table.append({"12", "3", "A", "3"});
  CourseColumn view;
  view.setModel(&table);
  ShowAsAList(view);
  view.selectRow(2);
  const QPoint blank(5, view.viewport()->height() - 5);
  ASSERT_FALSE(view.indexAt(blank).isValid());
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, blank);
  EXPECT_EQ(view.selectedRow(), 2);
}

TEST(CourseColumn, GrowsAsRowsAreAppendedAndEmptiesOnReset) {
  CourseTable table;
  CourseColumn view;
  view.setModel(&table);
  view.setModelColumn(CourseTable::Letter);
  ShowAsAList(view);
  for (int i = 0; i < 100; ++i) table.append({"12", "3", "A", "3"});
  QCoreApplication::processEvents();
  EXPECT_EQ(view.count(), 100);
  EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
  view.scrollTo(table.index(99, CourseTable::Letter));
  EXPECT_TRUE(InSight(view, table.index(99, CourseTable::Letter)));
  table.clear();
  EXPECT_EQ(view.count(), 0);
  EXPECT_EQ(view.selectedRow(), -1);
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

// Three views of one table sharing one selection model, as the window's
// visible lists do, and a fourth with a selection of its own.
class ThreeColumns : public testing::Test {
 protected:
  ThreeColumns() {
    for (const char* letter : {"A", "B", "F"}) table.append({"12", "3", letter, "3"});
    const std::array<int, 4> columns = {CourseTable::QualityPoints, CourseTable::EarnedHours, CourseTable::Letter,
                                        CourseTable::AttemptedHours};
    for (size_t i = 0; i < views.size(); ++i) {
      views[i] = std::make_unique<CourseColumn>(&window);
      views[i]->setModel(&table);
      views[i]->setModelColumn(columns[i]);
      views[i]->setGeometry(static_cast<int>(i) * 50, 0, 41, 108);
      if (i > 0 && i < 3) views[i]->setSelectionModel(views[0]->selectionModel());
    }
    window.resize(200, 120);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void expectSelected(int row, const char* how) {
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(views[i]->selectedRow(), row) << how << ", view " << i;
    EXPECT_EQ(views[3]->selectedRow(), -1) << how;
  }

  CourseTable table;
  QWidget window;
  std::array<std::unique_ptr<CourseColumn>, 4> views;
};

TEST_F(ThreeColumns, ARowChosenInOneIsChosenInAll) {
  QTest::mouseClick(views[1]->viewport(), Qt::LeftButton, {}, RowCentre(*views[1], 1));
  expectSelected(1, "a click in the second");
  views[2]->setFocus();
  QTest::keyClick(views[2].get(), Qt::Key_Down);
  expectSelected(2, "Down in the third");
  views[0]->setFocus();
  QTest::keyClick(views[0].get(), Qt::Key_Home);
  expectSelected(0, "Home in the first");
  // Typing a letter in the letters finds its row, though the row was chosen
  // in another column.
  views[2]->setFocus();
  QTest::keyClick(views[2].get(), Qt::Key_B);
  expectSelected(1, "B in the letters");
  views[0]->selectRow(2);
  expectSelected(2, "the program's own choice");
}

// What a screen reader sees of a column: a list of its rows, each with its
// column and place and its whole course, the selected and the focused one.
TEST_F(ThreeColumns, AScreenReaderSeesAListOfRows) {
  CourseColumn& letters = *views[2];
  letters.setAccessibleName("Letter Grades");
  letters.setFocus();
  QTest::keyClick(&letters, Qt::Key_Home);
  QTest::keyClick(&letters, Qt::Key_Down);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&letters);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->text(QAccessible::Name), "Letter Grades");
  ASSERT_EQ(list->childCount(), 3);
  QAccessibleInterface* row = list->child(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->role(), QAccessible::ListItem);
  EXPECT_EQ(row->text(QAccessible::Name), "B, Letter Grades, course 2 of 3");
  EXPECT_EQ(row->text(QAccessible::Description), "3 hours, B, 12 quality points");
  EXPECT_TRUE(row->state().selected);
  EXPECT_TRUE(row->state().focused);
  EXPECT_EQ(row->parent(), list);
  EXPECT_EQ(list->indexOfChild(row), 1);
  EXPECT_EQ(list->child(1), row) << "a row keeps one interface";
  EXPECT_EQ(list->focusChild(), row);
  EXPECT_EQ(list->childAt(row->rect().center().x(), row->rect().center().y()), row);
  EXPECT_FALSE(list->child(0)->state().selected);
  EXPECT_EQ(list->child(3), nullptr);

  QAccessibleTableInterface* rows = list->tableInterface();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->selectedRows(), QList<int>{1});
  EXPECT_EQ(rows->selectedCellCount(), 1);
  // A reader may choose a row as the student would, in every column.
  EXPECT_TRUE(rows->selectRow(2));
  expectSelected(2, "chosen by a reader");
  EXPECT_FALSE(rows->unselectRow(2)) << "no column is left without its row";
  EXPECT_FALSE(rows->selectRow(3));

  // Another column of the same row: the same course, its own column's value.
  QAccessibleInterface* quality = QAccessible::queryAccessibleInterface(views[0].get());
  views[0]->setAccessibleName("Quality Points");
  EXPECT_EQ(quality->child(2)->text(QAccessible::Name), "12, Quality Points, course 3 of 3");
  EXPECT_TRUE(quality->child(2)->state().selected);
  EXPECT_FALSE(quality->child(2)->state().focused);

  table.clear();
  EXPECT_EQ(list->childCount(), 0);
  EXPECT_EQ(list->child(0), nullptr);
}

}  // namespace
