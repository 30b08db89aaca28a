#include "coursetable/coursetable.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

const course::Row kA3 = {"12", "3", "A", "3"};
const course::Row kF2 = {"0", "0", "F", "2"};

QString Cell(const CourseTable& table, int row, int column, int role = Qt::DisplayRole) {
  return table.index(row, column).data(role).toString();
}

TEST(CourseTable, EachCourseIsOneRowAcrossFourColumns) {
  CourseTable table;
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(table.columnCount(), CourseTable::ColumnCount);
  table.append(kA3);
  table.append(kF2);
  ASSERT_EQ(table.rowCount(), 2);
  const struct {
    int column;
    QString first, second;
  } columns[] = {
      {CourseTable::QualityPoints, "12", "0"},
      {CourseTable::EarnedHours, "3", "0"},
      {CourseTable::Letter, "A", "F"},
      {CourseTable::AttemptedHours, "3", "2"},
  };
  for (const auto& c : columns) {
    EXPECT_EQ(Cell(table, 0, c.column), c.first) << c.column;
    EXPECT_EQ(Cell(table, 1, c.column), c.second) << c.column;
    EXPECT_EQ(Cell(table, 1, c.column, Qt::AccessibleTextRole), c.second) << c.column;
    // Whichever column a reader is in, a cell describes its whole course.
    EXPECT_EQ(Cell(table, 1, c.column, Qt::AccessibleDescriptionRole), "2 hours, F, 0 quality points") << c.column;
  }
  EXPECT_EQ(table.rows().size(), 2U);
  EXPECT_EQ(table.rows()[1], kF2);
  EXPECT_EQ(table.text(0, CourseTable::Letter), "A");
}

TEST(CourseTable, NoTextOutsideTheTable) {
  CourseTable table;
  table.append(kA3);
  EXPECT_EQ(table.text(1, CourseTable::Letter), "");
  EXPECT_EQ(table.text(-1, CourseTable::Letter), "");
  EXPECT_FALSE(table.index(1, 0).data().isValid());
  EXPECT_FALSE(table.index(0, 0).data(Qt::ToolTipRole).isValid());
  // A table, not a tree: no row has rows under it.
  EXPECT_EQ(table.rowCount(table.index(0, 0)), 0);
  EXPECT_EQ(table.columnCount(table.index(0, 0)), 0);
}

// Views learn of an appended row as one inserted row, and of Start Over as a
// reset, which Qt's views and accessibility handle at once.
TEST(CourseTable, AppendsOneRowAtATimeAndClearsAllAtOnce) {
  CourseTable table;
  QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
  table.append(kA3);
  table.append(kF2);
  ASSERT_EQ(inserted.size(), 2);
  EXPECT_EQ(inserted[1][1].toInt(), 1);
  EXPECT_EQ(inserted[1][2].toInt(), 1);
  table.clear();
  EXPECT_EQ(reset.size(), 1);
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_TRUE(table.rows().empty());
}

}  // namespace
