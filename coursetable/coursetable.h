#pragma once
// The course table: one item model whose rows are the courses, as course
// entry makes them, and whose four columns are the course's quality points,
// earned hours, letter and attempted hours. Every cell's accessible
// description is its whole course. The lists of the main window are views of
// its columns; the calculation reads its rows in place.

#include <QAbstractTableModel>
#include <span>
#include <string>
#include <vector>

#include "course/course.h"

class CourseTable : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column : int { QualityPoints, EarnedHours, Letter, AttemptedHours, ColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Appends one course as one row of all four columns.
  void append(course::Row row);
  // Removes every row.
  void clear();

  std::span<const course::Row> rows() const { return rows_; }
  // The text of one cell; the empty text when there is no such row.
  std::string text(int row, Column column) const;

 private:
  std::vector<course::Row> rows_;
};
