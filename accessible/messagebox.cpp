/*
 * Presents a message box as an alert whose value and readable text are the box's message. Name,
 * value and help are answered here and the remaining kinds by QAccessibleWidget. The text
 * interface offers the message for reading only, so the calls that would move a caret or select do
 * nothing. The message is fetched from the box on each request, so a changed text is seen at once.
 */
#include "accessible/messagebox.h"

#include <QAccessibleWidget>
#include <QMessageBox>

namespace accessible {
namespace {

class MessageBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name: {
        const QString title = QAccessibleWidget::text(kind);
        // A box without a title would have no name to be announced by, so its message serves
        // instead.
        return title.isEmpty() ? message() : title;
      }
      case QAccessible::Value:
        return message();
      case QAccessible::Help:
        return box()->informativeText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  void* interface_cast(QAccessible::InterfaceType kind) override {
    // Without this branch Qt would find no text interface, and the text methods below would not be
    // reached.
    if (kind == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
  }

  // The message, read-only: no caret, no selection, no attributes.
  QString text(int start, int end) const override { return message().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(message().size()); }
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // Start and end cover the whole message, so a reader that steps from run to run is done after
    // one.
    return {};
  }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}

 private:
  QMessageBox* box() const { return static_cast<QMessageBox*>(object()); }
  QString message() const { return box()->text(); }
};

}  // namespace

QAccessibleInterface* NewMessageBoxInterface(QMessageBox* box) { return new MessageBoxAccessible(box); }

}  // namespace accessible
