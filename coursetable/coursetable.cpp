/*
 * Holds the courses in one vector and shows them to Qt as a flat table. The append and clear
 * methods wrap each change in the model's begin and end calls, which is how attached views learn
 * of it. Reading goes the other way: data gets a cell's text through kFields, whose order must
 * match the Column enum.
 */
#include "coursetable/coursetable.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "speech/speech.h"

namespace {

// Which field of a course each column shows.
constexpr std::array<std::string course::Row::*, CourseTable::ColumnCount> kFields = {
    &course::Row::qualityPoints,
    &course::Row::earnedHours,
    &course::Row::letter,
    &course::Row::attemptedHours,
};

}  // namespace

int CourseTable::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Qt counts rows in an int; rows past that are kept and summed but not shown.
  constexpr auto kMaxRows = static_cast<size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(std::min(rows_.size(), kMaxRows));
}

int CourseTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CourseTable::data(const QModelIndex& index, int role) const {
  // An invalid index has no model, so it ends here, before its row could become a subscript below.
  if (index.model() != this) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return QString::fromStdString(text(index.row(), static_cast<Column>(index.column())));
    case Qt::AccessibleDescriptionRole:
      return QString::fromStdString(speech::Course(rows_[static_cast<size_t>(index.row())]));
    default:
      return {};
  }
}

void CourseTable::append(course::Row row) {
  const int at = rowCount();
  // First and last are inclusive: with two rows present, 2 to 2 announces one new row.
  beginInsertRows({}, at, at);
  rows_.push_back(std::move(row));
  endInsertRows();
}

void CourseTable::clear() {
  beginResetModel();
  rows_.clear();
  rows_.shrink_to_fit();
  endResetModel();
}

std::string CourseTable::text(int row, Column column) const {
  // Negative rows are refused before the cast, which would turn them into huge sizes.
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || column < 0 || column >= ColumnCount) return {};
  return rows_[static_cast<size_t>(row)].*kFields[static_cast<size_t>(column)];
}
