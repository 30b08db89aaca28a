#include "coursetable/coursecolumn.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <limits>

namespace {

int ClampToInt(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

CourseColumn::CourseColumn(QWidget* parent) : QAbstractItemView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A course is one row across the table: selecting it in one column selects
  // its cells in all of them.
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The scroll bar counts rows, whatever the style would choose.
  setVerticalScrollMode(ScrollPerItem);
}

void CourseColumn::setModelColumn(int column) {
  column_ = column;
  doItemsLayout();
}

QModelIndex CourseColumn::cell(int row) const { return model() ? model()->index(row, column_) : QModelIndex(); }

int CourseColumn::count() const { return model() ? model()->rowCount() : 0; }

std::string CourseColumn::rowText(int row) const { return cell(row).data().toString().toStdString(); }

int CourseColumn::selectedRow() const {
  if (!selectionModel()) return -1;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (range.left() <= column_ && column_ <= range.right()) return range.top();
  }
  return -1;
}

void CourseColumn::selectRow(int row) { setCurrentIndex(cell(row)); }

// Like a classic single-selection list box, the student can choose another
// row but never leave a column without one: a click on the blank below the
// rows, or Ctrl with a click or the space bar on the selected row, changes
// nothing. Otherwise a course would no longer read across the table.
QItemSelectionModel::SelectionFlags CourseColumn::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command = QAbstractItemView::selectionCommand(index, event);
  if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
  return command;
}

// The columns share one current row; only the column with the focus tells a
// screen reader, so the other two never take the announcement from it.
void CourseColumn::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  // The current row may have been moved in another column: repaint by row.
  for (const QModelIndex& moved : {previous, current}) {
    if (moved.isValid()) viewport()->update(visualRect(cell(moved.row())));
  }
  if (current.isValid() && hasFocus() && !enteringFocus_) announce(current.row(), QAccessible::Focus);
}

void CourseColumn::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  if (!deselected.isEmpty()) announce(deselected.first().top(), QAccessible::SelectionRemove);
  if (!selected.isEmpty()) announce(selected.first().top(), QAccessible::SelectionAdd);
}

// Entering a column, by Tab or by a click, names its current row once. (Without
// one, Qt makes the first row current.) Qt tells a screen reader that the
// column has the focus only after this handler has returned, and Orca 43 and
// later take the last focus they are told of: a row named from here would be
// overtaken by the column. So the row is named once the focus change is over,
// unless a click has named the row it chose by then.
void CourseColumn::focusInEvent(QFocusEvent* event) {
  enteringFocus_ = true;
  QAbstractItemView::focusInEvent(event);
  enteringFocus_ = false;
  rowNamed_ = false;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus() && !rowNamed_) announce(currentIndex().row(), QAccessible::Focus);
      },
      Qt::QueuedConnection);
}

// Typing a row's first letters finds it, as in any Qt list. Qt searches from
// the current row's cell, which may be one of another column; this column's
// cell of the same row, or its first row, is where the search starts.
void CourseColumn::keyboardSearch(const QString& search) {
  const QModelIndex current = currentIndex();
  const QModelIndex start = cell(current.isValid() ? current.row() : 0);
  if (start.isValid() && start != current) selectionModel()->setCurrentIndex(start, QItemSelectionModel::NoUpdate);
  QAbstractItemView::keyboardSearch(search);
}

void CourseColumn::announce(int row, QAccessible::Event what) {
  if (!QAccessible::isActive() || row < 0 || row >= count()) return;
  if (what == QAccessible::Focus) rowNamed_ = true;
  QAccessibleEvent event(this, what);
  event.setChild(row);
  QAccessible::updateAccessibility(&event);
}

// Where rows stand. The rows are one column of one height and never hidden,
// so everything below is arithmetic on the row number: rows as wide as the
// viewport (or as the last row's text), the scroll bar counting whole rows.

QSize CourseColumn::rowSize() const {
  if (!rowSize_.isValid() && count() > 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex last = cell(count() - 1);
    if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(last)) {
      rowSize_ = delegate->sizeHint(option, last);
    }
  }
  return rowSize_;
}

int CourseColumn::rowsPerPage() const {
  const int height = rowSize().height();
  return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

int CourseColumn::rowAt(qint64 y) const {
  const int height = rowSize().height();
  if (height <= 0 || y < 0) return -1;
  const qint64 row = y / height;
  return row < count() ? static_cast<int>(row) : -1;
}

std::pair<int, int> CourseColumn::rowsBetween(int top, int bottom) const {
  const int height = rowSize().height();
  if (height <= 0) return {0, -1};
  const qint64 offset = verticalOffset();
  const qint64 first = std::max<qint64>(0, (top + offset) / height);
  const qint64 last = std::min<qint64>(count() - 1, (bottom + offset) / height);
  if (bottom + offset < 0 || first > last) return {0, -1};
  return {static_cast<int>(first), static_cast<int>(last)};
}

bool CourseColumn::isIndexHidden(const QModelIndex& index) const { return index.column() != column_; }

QRect CourseColumn::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model() || isIndexHidden(index)) return {};
  const QSize size = rowSize();
  if (size.isEmpty()) return {};
  const qint64 top = qint64{index.row()} * size.height() - verticalOffset();
  return {0, ClampToInt(top), std::max(size.width(), viewport()->width()), size.height()};
}

QModelIndex CourseColumn::indexAt(const QPoint& point) const {
  const int row = rowAt(qint64{point.y()} + verticalOffset());
  if (row < 0) return {};
  const QModelIndex index = cell(row);
  return visualRect(index).contains(point) ? index : QModelIndex();
}

// The three columns share their current row, so each scrolls to it, whichever
// column the student moved it in.
void CourseColumn::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  // Scrolling needs the scroll range of every row appended so far.
  executeDelayedItemsLayout();
  placeNewRows();
  const int row = index.row();
  const QRect rect = visualRect(cell(row));
  if (!rect.isValid()) return;
  const QRect area = viewport()->rect();
  if (hint == EnsureVisible && area.contains(rect)) {
    viewport()->update(rect);
    return;
  }
  const bool above = hint == EnsureVisible && rect.top() < area.top();
  const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
  QScrollBar* bar = verticalScrollBar();
  const int shown = std::min(row + 1, rowsPerPage());
  if (hint == PositionAtTop || above) {
    bar->setValue(row);
  } else if (hint == PositionAtBottom || below) {
    bar->setValue(row - shown + 1);
  } else if (hint == PositionAtCenter) {
    bar->setValue(row - shown / 2);
  }
}

void CourseColumn::doItemsLayout() {
  rowSize_ = QSize();
  QAbstractItemView::doItemsLayout();
}

void CourseColumn::reset() {
  rowSize_ = QSize();
  firstNewRow_ = -1;
  QAbstractItemView::reset();
  // The scroll bar goes at once, not on the next layout. (QAbstractItemView
  // has told a screen reader of the reset.)
  updateGeometries();
}

void CourseColumn::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  // The scroll range and the row size (the new last row sets the width of
  // every row) are brought up to date once the program is back in the event
  // loop, before it paints: rows appended in a burst cost one update, not
  // one each.
  if (firstNewRow_ < 0) QMetaObject::invokeMethod(this, &CourseColumn::placeNewRows, Qt::QueuedConnection);
  firstNewRow_ = firstNewRow_ < 0 ? start : std::min(firstNewRow_, start);
}

void CourseColumn::placeNewRows() {
  if (firstNewRow_ < 0) return;
  const int first = std::exchange(firstNewRow_, -1);
  const int viewWidth = viewport()->width();
  const int widthBefore = std::max(rowSize_.width(), viewWidth);
  rowSize_ = QSize();
  updateGeometries();
  // Only what shows changes on screen: every row when the rows got wider,
  // otherwise the new rows if they are in sight, and nothing when they are
  // below it.
  const QRect view = viewport()->rect();
  if (std::max(rowSize().width(), viewport()->width()) != widthBefore || viewport()->width() != viewWidth) {
    viewport()->update();
  } else if (const QRect from = visualRect(cell(first)); from.isValid() && from.top() <= view.bottom()) {
    viewport()->update(QRect(view.left(), from.top(), view.width(), view.bottom() - from.top() + 1));
  }
}

void CourseColumn::paintEvent(QPaintEvent* event) {
  const auto [first, last] = rowsBetween(event->rect().top(), event->rect().bottom());
  if (first > last) return;

  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QStyle::State viewState = option.state;
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QItemSelectionModel* selections = selectionModel();
  QPainter painter(viewport());
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = cell(row);
    option.rect = visualRect(index);
    option.state = viewState;
    if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
    if (viewState & QStyle::State_Enabled) option.palette.setCurrentColorGroup(QPalette::Normal);
    if (focus && row == current.row()) option.state |= QStyle::State_HasFocus;
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

void CourseColumn::scrollContentsBy(int dx, int dy) {
  QAbstractItemView::scrollContentsBy(dx, ClampToInt(qint64{dy} * rowSize().height()));
}

void CourseColumn::updateGeometries() {
  const QSize size = rowSize();
  QScrollBar* bar = verticalScrollBar();
  if (size.height() <= 0) {
    bar->setRange(0, 0);
  } else {
    // The page is every row, and the end, when all of them fit.
    const int viewHeight = viewport()->height();
    const bool fits = qint64{count()} * size.height() <= viewHeight;
    const int page = fits ? count() + 1 : viewHeight / size.height();
    bar->setSingleStep(1);
    bar->setPageStep(page);
    bar->setRange(0, fits ? 0 : count() - page);
  }
  QAbstractItemView::updateGeometries();
  // The scroll bar shows or goes, and the viewport takes its new width, now
  // rather than on the next pass of the event loop.
  QEvent layout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &layout);
}

// The rows are only as wide as the view: nothing scrolls across.
int CourseColumn::horizontalOffset() const { return 0; }

int CourseColumn::verticalOffset() const {
  return ClampToInt(qint64{verticalScrollBar()->value()} * rowSize().height());
}

QModelIndex CourseColumn::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  const int rows = count();
  if (rows == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return cell(0);
  const int row = current.row();
  // A page moves by one row less than the view shows, so that the row the
  // cursor leaves stays in sight.
  const int page = std::max(1, rowsPerPage() - 1);
  switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
      return cell(std::max(row - 1, 0));
    case MoveDown:
    case MoveNext:
      return cell(std::min(row + 1, rows - 1));
    case MovePageUp:
      return cell(std::max(row - page, 0));
    case MovePageDown:
      return cell(std::min(row + page, rows - 1));
    case MoveHome:
      return cell(0);
    case MoveEnd:
      return cell(rows - 1);
    case MoveLeft:
    case MoveRight:
      break;
  }
  return cell(row);
}

void CourseColumn::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  const QRect area = rect.normalized();
  QItemSelection selection;
  if (area.width() == 1 && area.height() == 1) {
    // A press selects the one row under it.
    const QModelIndex index = indexAt(area.topLeft());
    if (index.isValid()) selection.select(index, index);
  } else {
    const auto [first, last] = rowsBetween(area.top(), area.bottom());
    if (first <= last) selection.select(cell(first), cell(last));
  }
  selectionModel()->select(selection, command);
}

QRegion CourseColumn::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect view = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.model() != model()) continue;
    const QRect top = visualRect(cell(range.top()));
    const QRect bottom = visualRect(cell(range.bottom()));
    region += top.united(bottom).intersected(view);
  }
  return region;
}
