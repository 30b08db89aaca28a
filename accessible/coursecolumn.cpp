/*
 * Presents a course column to Qt's accessibility layer as a list whose children are its rows, and
 * also as a table of one column. The list interface makes a row interface the first time a row is
 * asked for, registers it with Qt and keeps its id, so later requests reach the same object. Rows
 * hold just the column and a row number and read text, place, selection and focus from the column
 * on each call, so those have no copy to go stale. A model reset, or the end of the list
 * interface, deletes the registered rows.
 */
#include "accessible/coursecolumn.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <map>

#include "coursetable/coursecolumn.h"
#include "speech/speech.h"

namespace accessible {
namespace {

// One row of a column.
class RowAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  RowAccessible(CourseColumn* column, int row) : column_(column), row_(row) {}

  // A row outlives its data in two ways: the column is destroyed, which clears the QPointer, or
  // the model shrinks. With 3 courses rows 0 to 2 are valid; after the model is emptied the count
  // is 0 and none is. The methods that go through index() check this first.
  bool isValid() const override { return column_ && row_ < column_->count(); }
  // A row has no QObject behind it, so Qt cannot find its interface by object; this is why cellAt
  // registers it by hand.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return column_ ? column_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(column_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}

  // A row is heard with its column and place, "12, Quality Points, course 1 of
  // 3"; its description is what the model says of the whole row, "3 hours, A,
  // 12 quality points".
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    switch (kind) {
      case QAccessible::Name:
        // row_ goes in counted from 0, together with the total.
        return QString::fromStdString(
            speech::Row(column_->rowText(row_), column_->accessibleName().toStdString(), row_, column_->count()));
      case QAccessible::Description:
        return index().data(Qt::AccessibleDescriptionRole).toString();
      default:
        return {};
    }
  }

  QRect rect() const override {
    if (!isValid()) return {};
    // visualRect answers in viewport coordinates, so the viewport, not the column, maps the corner
    // to the screen.
    const QRect area = column_->visualRect(index());
    return {column_->viewport()->mapToGlobal(area.topLeft()), area.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // The current row counts as focused only while the column itself has the keyboard focus;
    // otherwise a column the user has left would still report a focused row.
    state.focused = column_->hasFocus() && column_->currentIndex().row() == row_;
    state.invisible = !column_->isVisible();
    // Both rectangles are in viewport coordinates. A row scrolled wholly out of view does not
    // intersect and is offscreen; one that is partly visible is not.
    state.offscreen = !column_->viewport()->rect().intersects(column_->visualRect(index()));
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType kind) override {
    // The cast must come before the conversion to void*: with two base classes the cell part lies
    // at another address than the object, and the caller turns the pointer straight back into the
    // cell type.
    return kind == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return column_ && column_->selectedRow() == row_; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return 0; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // Dereferences column_ unchecked, so callers make sure of isValid() first. The row is the
  // view's, the column is the one of the shared model that this view shows.
  QModelIndex index() const { return column_->model()->index(row_, column_->modelColumn()); }

  QPointer<CourseColumn> column_;
  int row_;
};

// The column: a list of its rows, with at most one selected.
class ColumnAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ColumnAccessible(CourseColumn* column) : QAccessibleWidget(column, QAccessible::List), view_(column) {}
  // Works from the stored ids alone and does not touch the column, which may already be partly
  // destroyed.
  ~ColumnAccessible() override { forgetRows(); }

  // Rows only: the scroll bars and the viewport are no concern of a reader.
  int childCount() const override { return view()->count(); }
  QAccessibleInterface* child(int index) const override { return cellAt(index, 0); }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // Qt's accessor for a cell's place is not const, though it changes nothing.
    QAccessibleInterface* row = const_cast<QAccessibleInterface*>(child);
    // The test on the parent keeps out a row of another column, whose number would otherwise pass
    // for a place in this one. The role is tested first, and the cell interface is confirmed
    // before it is used below.
    if (!row || row->role() != QAccessible::ListItem || row->parent() != this || !row->tableCellInterface()) return -1;
    return row->tableCellInterface()->rowIndex();
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(at);
    // A point below the last row has no valid index and so no child.
    return index.isValid() ? child(index.row()) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = view()->currentIndex();
    // Without the keyboard focus there is no focused child, even though the column keeps a current
    // row; this agrees with the row's own state.
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType kind) override {
    if (kind == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }

  QAccessibleInterface* cellAt(int row, int column) const override {
    // With 3 courses, rows 0 to 2 in column 0 pass; row 3, row -1 and column 1 give nullptr and
    // register nothing.
    if (row < 0 || row >= view()->count() || column != 0) return nullptr;
    auto known = rows_.find(row);
    if (known == rows_.end()) {
      // Registering hands the new interface to Qt, which holds it until deleteAccessibleInterface
      // is called with its id. Skipping the lookup above would register a second interface for the
      // same row on each request.
      const QAccessible::Id id = QAccessible::registerAccessibleInterface(new RowAccessible(view(), row));
      known = rows_.emplace(row, id).first;
    }
    return QAccessible::accessibleInterface(known->second);
  }

  // The table is one column wide, so a selected row is exactly one selected cell.
  int selectedCellCount() const override { return selectedRowCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    const int row = view()->selectedRow();
    return row < 0 ? QList<QAccessibleInterface*>() : QList<QAccessibleInterface*>{child(row)};
  }
  QString columnDescription(int) const override { return view()->accessibleName(); }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return view()->selectedRow() < 0 ? 0 : 1; }
  int columnCount() const override { return 1; }
  int rowCount() const override { return view()->count(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    const int row = view()->selectedRow();
    return row < 0 ? QList<int>() : QList<int>{row};
  }
  bool isColumnSelected(int) const override { return false; }
  // selectedRow() is negative when nothing is selected, so without the first test row -1 could be
  // reported as selected.
  bool isRowSelected(int row) const override { return row >= 0 && view()->selectedRow() == row; }

  // A reader may choose a row as the student would; nothing leaves a column
  // without its selected row.
  bool selectRow(int row) override {
    if (row < 0 || row >= view()->count()) return false;
    view()->selectRow(row);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }

  // Rows are only ever appended or all removed: a reset forgets them all.
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    // Appending leaves the numbers of earlier rows as they were, so their interfaces stay good.
    // After a reset row 0 may be another course, and it must get a new interface rather than the
    // one a reader already holds.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) forgetRows();
  }

 private:
  CourseColumn* view() const { return view_; }

  void forgetRows() {
    // Deletes the interface as well as its registration; clearing the map afterwards keeps an id
    // from being deleted twice.
    for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
  }

  CourseColumn* view_;
  // Row number to registered id, filled on demand; mutable because cellAt is const.
  mutable std::map<int, QAccessible::Id> rows_;
};

}  // namespace

QAccessibleInterface* NewCourseColumnInterface(CourseColumn* column) { return new ColumnAccessible(column); }

}  // namespace accessible
