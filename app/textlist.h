#pragma once
// A single-selection, unsorted list of texts: one column of the course table.
// The rows live as UTF-8 strings in a plain vector, so the calculation reads
// them in place, and the view lays out rows of one uniform height, so a table
// of a hundred thousand courses scrolls and grows as quickly as one of ten.

#include <QAbstractListModel>
#include <QListView>
#include <string>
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

 signals:
  // The student changed the selected row, with the mouse or the keyboard.
  void rowClicked();

 protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  TextListModel model_;
  bool selectingForProgram_ = false;
};
