#pragma once
// A single-selection, unsorted list of texts: one column of the course table.
// The rows live as UTF-8 strings in a plain vector, so the calculation reads
// them in place. Every row has the same height, so where a row stands is
// plain arithmetic: the view places, paints and hit-tests rows by their
// number instead of letting QListView lay out every row again after each
// append, and a table of a hundred thousand courses scrolls and grows as
// quickly as one of ten.

#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>
#include <string>
#include <utility>
#include <vector>

class TextListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  void append(std::string text);
  void clear();
  const std::vector<std::string>& rows() const { return rows_; }

 private:
  std::vector<std::string> rows_;
};

class TextList : public QListView {
  Q_OBJECT
 public:
  explicit TextList(QWidget* parent = nullptr);

  void addRow(std::string text);
  void clear();
  int count() const;
  // The text of a row; the empty text when there is no such row.
  std::string rowText(int row) const;
  const std::vector<std::string>& rows() const { return model_.rows(); }

  // The selected row, -1 when none is selected.
  int currentRow() const;
  // Selects a row for the program; this reports no rowClicked.
  void setCurrentRow(int row);

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;

 signals:
  // The student changed the selected row, with the mouse or the keyboard.
  void rowClicked();

 protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

 private:
  // The size of every row: the last row's size hint, as QListView takes it
  // for uniform rows; empty while there are no rows.
  QSize rowSize() const;
  // How many whole rows the viewport shows, at least one.
  int rowsPerPage() const;
  // The row at a height in the whole column, -1 when there is none.
  int rowAt(qint64 y) const;
  // The first and last rows that meet the band between two heights of the
  // viewport; first > last when none does.
  std::pair<int, int> rowsBetween(int top, int bottom) const;
  // Brings the scroll range and row size up to date after appends.
  void placeNewRows();

  TextListModel model_;
  bool selectingForProgram_ = false;
  mutable QSize rowSize_;
  int firstNewRow_ = -1;  // the first row appended since placeNewRows, or -1
  QPersistentModelIndex hover_;
};
