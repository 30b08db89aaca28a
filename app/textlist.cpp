#include "app/textlist.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <utility>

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

void TextList::clear() { model_.clear(); }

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

void TextList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QListView::selectionChanged(selected, deselected);
  if (!selectingForProgram_) emit rowClicked();
}
