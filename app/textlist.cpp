#include "app/textlist.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QMetaObject>
#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

int ClampToInt(qint64 value) {
  return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int TextListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // The view counts rows in an int; rows past that are kept but not shown.
  constexpr auto kMaxRows = static_cast<size_t>(std::numeric_limits<int>::max());
  return static_cast<int>(std::min(rows_.size(), kMaxRows));
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return QString::fromStdString(rows_[static_cast<size_t>(index.row())]);
}

void TextListModel::append(std::string text) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  rows_.push_back(std::move(text));
  endInsertRows();
}

void TextListModel::clear() {
  beginResetModel();
  rows_.clear();
  rows_.shrink_to_fit();
  endResetModel();
}

TextList::TextList(QWidget* parent) : QListView(parent), model_(this) {
  setModel(&model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TextList::addRow(std::string text) { model_.append(std::move(text)); }

void TextList::clear() {
  model_.clear();
  // The scroll bar goes at once, not on the next layout.
  rowSize_ = QSize();
  firstNewRow_ = -1;
  updateGeometries();
}

int TextList::count() const { return model_.rowCount(); }

std::string TextList::rowText(int row) const {
  const auto& rows = model_.rows();
  return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : std::string();
}

int TextList::currentRow() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void TextList::setCurrentRow(int row) {
  const QScopedValueRollback guard(selectingForProgram_, true);
  setCurrentIndex(model_.index(row, 0));
}

// Like a classic single-selection list box, the student can choose another
// row but never leave a column without one: a click on the blank below the
// rows, or Ctrl with a click or the space bar on the selected row, changes
// nothing. Otherwise one column could lose its selection while the other two
// keep theirs, and the course would no longer read across the table.
QItemSelectionModel::SelectionFlags TextList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
  if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
  return command;
}

void TextList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  if (!selectingForProgram_) emit rowClicked();
}

// QListView keeps a position for every row and, after any insertion, works
// them all out again before the next paint: a cost that grows with the table
// on every course entered. The rows here are one column of one height and
// never hidden, so everything below is arithmetic on the row number, and it
// reproduces QListView's list mode: rows as wide as the viewport (or as the
// last row's text), scrolling by whole rows or by pixels as the style asks.

QSize TextList::rowSize() const {
  if (!rowSize_.isValid() && count() > 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex last = model_.index(count() - 1, 0);
    if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(last)) {
      rowSize_ = delegate->sizeHint(option, last);
    }
  }
  return rowSize_;
}

int TextList::rowsPerPage() const {
  const int height = rowSize().height();
  return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

int TextList::rowAt(qint64 y) const {
  const int height = rowSize().height();
  if (height <= 0 || y < 0) return -1;
  const qint64 row = y / height;
  return row < count() ? static_cast<int>(row) : -1;
}

std::pair<int, int> TextList::rowsBetween(int top, int bottom) const {
  const int height = rowSize().height();
  if (height <= 0) return {0, -1};
  const qint64 offset = verticalOffset();
  const qint64 first = std::max<qint64>(0, (top + offset) / height);
  const qint64 last = std::min<qint64>(count() - 1, (bottom + offset) / height);
  if (bottom + offset < 0 || first > last) return {0, -1};
  return {static_cast<int>(first), static_cast<int>(last)};
}

QRect TextList::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != &model_ || index.column() != 0) return {};
  const QSize size = rowSize();
  if (size.isEmpty()) return {};
  const qint64 top = qint64{index.row()} * size.height() - verticalOffset();
  return {-horizontalOffset(), ClampToInt(top), std::max(size.width(), viewport()->width()), size.height()};
}

QModelIndex TextList::indexAt(const QPoint& point) const {
  const int row = rowAt(qint64{point.y()} + verticalOffset());
  if (row < 0) return {};
  const QModelIndex index = model_.index(row, 0);
  return visualRect(index).contains(point) ? index : QModelIndex();
}

void TextList::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Scrolling needs the scroll range of every row appended so far.
  executeDelayedItemsLayout();
  placeNewRows();
  const QRect rect = visualRect(index);
  if (!rect.isValid()) return;
  const QRect area = viewport()->rect();
  if (hint == EnsureVisible && area.contains(rect)) {
    viewport()->update(rect);
    return;
  }
  const bool above = hint == EnsureVisible && rect.top() < area.top();
  const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
  QScrollBar* bar = verticalScrollBar();
  if (verticalScrollMode() == ScrollPerItem) {
    const int row = index.row();
    const int shown = std::min(row + 1, rowsPerPage());
    if (hint == PositionAtTop || above) {
      bar->setValue(row);
    } else if (hint == PositionAtBottom || below) {
      bar->setValue(row - shown + 1);
    } else if (hint == PositionAtCenter) {
      bar->setValue(row - shown / 2);
    }
  } else {
    int value = bar->value();
    if (hint == PositionAtTop || above) {
      value += rect.top();
    } else if (hint == PositionAtBottom || below) {
      value += std::min(rect.top(), rect.bottom() - area.height() + 1);
    } else if (hint == PositionAtCenter) {
      value += rect.top() - (area.height() - rect.height()) / 2;
    }
    bar->setValue(value);
  }
}

void TextList::doItemsLayout() {
  rowSize_ = QSize();
  QAbstractItemView::doItemsLayout();
}

void TextList::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  // The scroll range and the row size (the new last row sets the width of
  // every row) are brought up to date once the program is back in the event
  // loop, before it paints: rows appended in a burst cost one update, not
  // one each.
  if (firstNewRow_ < 0) QMetaObject::invokeMethod(this, &TextList::placeNewRows, Qt::QueuedConnection);
  firstNewRow_ = firstNewRow_ < 0 ? start : std::min(firstNewRow_, start);
}

void TextList::placeNewRows() {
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
  } else if (const QRect from = visualRect(model_.index(first, 0)); from.isValid() && from.top() <= view.bottom()) {
    viewport()->update(QRect(view.left(), from.top(), view.width(), view.bottom() - from.top() + 1));
  }
}

void TextList::paintEvent(QPaintEvent* event) {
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
    const QModelIndex index = model_.index(row, 0);
    option.rect = visualRect(index);
    option.state = viewState;
    if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
    if (viewState & QStyle::State_Enabled) option.palette.setCurrentColorGroup(QPalette::Normal);
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    option.state.setFlag(QStyle::State_MouseOver, index == hover_);
    option.features.setFlag(QStyleOptionViewItem::Alternate, alternatingRowColors() && row % 2 == 1);
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

bool TextList::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      hover_ = QModelIndex();
      break;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

void TextList::scrollContentsBy(int dx, int dy) {
  if (verticalScrollMode() == ScrollPerItem) dy = ClampToInt(qint64{dy} * rowSize().height());
  QAbstractItemView::scrollContentsBy(dx, dy);
}

void TextList::updateGeometries() {
  const QSize size = rowSize();
  const int viewHeight = viewport()->height();
  const int viewWidth = viewport()->width();
  QScrollBar* bar = verticalScrollBar();
  if (size.height() <= 0) {
    bar->setRange(0, 0);
  } else if (verticalScrollMode() == ScrollPerItem) {
    // QListView's page is every row and the end when all of them fit.
    const bool fits = qint64{count()} * size.height() <= viewHeight;
    const int page = fits ? count() + 1 : viewHeight / size.height();
    bar->setSingleStep(1);
    bar->setPageStep(page);
    bar->setRange(0, fits ? 0 : count() - page);
  } else {
    bar->setSingleStep(size.height());
    bar->setPageStep(viewHeight);
    bar->setRange(0, ClampToInt(std::max<qint64>(0, qint64{count()} * size.height() - viewHeight)));
  }
  QScrollBar* across = horizontalScrollBar();
  across->setSingleStep(std::max(1, size.width()));
  across->setPageStep(viewWidth);
  // Without a horizontal scroll bar the rows are only as wide as the view.
  const bool scrollsAcross = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  across->setRange(0, scrollsAcross ? std::max(0, size.width() - viewWidth) : 0);
  QAbstractItemView::updateGeometries();
  // The scroll bar shows or goes, and the viewport takes its new width, now
  // rather than on the next pass of the event loop, as in QListView.
  QEvent layout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &layout);
}

int TextList::horizontalOffset() const { return horizontalScrollBar()->value(); }

int TextList::verticalOffset() const {
  const int value = verticalScrollBar()->value();
  return verticalScrollMode() == ScrollPerItem ? ClampToInt(qint64{value} * rowSize().height()) : value;
}

QModelIndex TextList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  const int rows = count();
  if (rows == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return model_.index(0, 0);
  const int row = current.row();
  // A page moves by one row less than the view shows, so that the row the
  // cursor leaves stays in sight.
  const int page = std::max(1, rowsPerPage() - 1);
  switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
      return model_.index(std::max(row - 1, 0), 0);
    case MoveDown:
    case MoveNext:
      return model_.index(std::min(row + 1, rows - 1), 0);
    case MovePageUp:
      return model_.index(std::max(row - page, 0), 0);
    case MovePageDown:
      return model_.index(std::min(row + page, rows - 1), 0);
    case MoveHome:
      return model_.index(0, 0);
    case MoveEnd:
      return model_.index(rows - 1, 0);
    case MoveLeft:
    case MoveRight:
      break;
  }
  return current;
}

void TextList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  const QRect area = rect.normalized();
  QItemSelection selection;
  if (area.width() == 1 && area.height() == 1) {
    // A press selects the one row under it.
    const QModelIndex index = indexAt(area.topLeft());
    if (index.isValid()) selection.select(index, index);
  } else {
    const auto [first, last] = rowsBetween(area.top(), area.bottom());
    if (first <= last) selection.select(model_.index(first, 0), model_.index(last, 0));
  }
  selectionModel()->select(selection, command);
}

QRegion TextList::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect view = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.model() != &model_) continue;
    const QRect top = visualRect(model_.index(range.top(), 0));
    const QRect bottom = visualRect(model_.index(range.bottom(), 0));
    region += top.united(bottom).intersected(view);
  }
  return region;
}
