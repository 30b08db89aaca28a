#pragma once
// One column of a table model as a single-selection list: a custom item view
// built on QAbstractItemView, as Qt documents for views of its own. It shows
// the model's column `modelColumn` (as QListView does); views of several
// columns may share one selection model, so that a row chosen in any of them
// is the selected row of all.
//
// Every row has the same height, so where a row stands is plain arithmetic:
// the view places, paints and hit-tests rows by their number, and a table of
// a hundred thousand courses grows and scrolls as quickly as one of ten.

#include <QAbstractItemView>
#include <QAccessible>
#include <string>
#include <utility>

class CourseColumn : public QAbstractItemView {
  Q_OBJECT
 public:
  explicit CourseColumn(QWidget* parent = nullptr);

  // The column of the model that the view shows; 0 unless set.
  int modelColumn() const { return column_; }
  void setModelColumn(int column);
  // The model's rows; 0 without a model.
  int count() const;
  // The text of a row; the empty text when there is no such row.
  std::string rowText(int row) const;
  // The selected row, -1 when none is selected.
  int selectedRow() const;
  // Makes a row the current and the selected one, as the program's own choice.
  void selectRow(int row);

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;
  void reset() override;
  void keyboardSearch(const QString& search) override;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

 private:
  QModelIndex cell(int row) const;
  // The size of every row: the last row's size hint; empty without rows.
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
  // Tells a screen reader about one row of this column.
  void announce(int row, QAccessible::Event what);

  int column_ = 0;
  mutable QSize rowSize_;
  int firstNewRow_ = -1;        // the first row appended since placeNewRows, or -1
  bool enteringFocus_ = false;  // within focusInEvent
  bool rowNamed_ = false;       // a row has been named since the focus came
};
