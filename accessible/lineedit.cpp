/*
 * Gives a line edit an accessible value, state, text and editing interface, all read from or
 * applied to the widget at the time of the call. Reading goes through shown(), so a password box
 * gives out its mask, while edits work on the real text and stop at a read-only box. Character
 * positions are computed from the style's layout and the font. A description can come from a
 * function stored in a small child object of the box, which DescribeOnDemand puts there and text()
 * looks up.
 */
#include "accessible/lineedit.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>

namespace accessible {
namespace {

// Keeps a box's describing function: a child of the box, gone with it.
class Describer : public QObject {
 public:
  Describer(QLineEdit* box, std::function<QString()> describe) : QObject(box), describe_(std::move(describe)) {}
  QString describe() const { return describe_(); }

 private:
  std::function<QString()> describe_;
};

const Describer* DescriberOf(const QObject* box) {
  for (const QObject* child : box->children()) {
    // Describer does not declare Q_OBJECT, so qobject_cast cannot tell it from other children;
    // dynamic_cast can.
    if (const auto* describer = dynamic_cast<const Describer*>(child)) return describer;
  }
  return nullptr;
}

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {
    // Objects connected to these signals are reported by Qt as controlled by the box.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }

  QString text(QAccessible::Text kind) const override {
    // The value of a box with another echo mode is left empty rather than given as a mask.
    if (kind == QAccessible::Value) return box()->echoMode() == QLineEdit::Normal ? box()->text() : QString();
    if (kind == QAccessible::Description) {
      // A stored function takes precedence over the widget's own accessibleDescription, even when
      // it returns an empty string.
      if (const Describer* describer = DescriberOf(box())) return describer->describe();
    }
    return QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) return QAccessibleWidget::setText(kind, text);
    // QLineEdit::setText also changes a read-only box, as read-only limits just the user's typing,
    // so the check has to be made here.
    if (!box()->isReadOnly()) box()->setText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType kind) override {
    if (kind == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (kind == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(kind);
  }

  // The text as shown: a password box shows its mask, not its text.
  QString shown() const { return box()->echoMode() == QLineEdit::Normal ? box()->text() : box()->displayText(); }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // A line edit has at most one selection, number 0; for other numbers both ends stay 0.
    if (index != 0 || !box()->hasSelectedText()) return;
    *start = box()->selectionStart();
    *end = box()->selectionEnd();
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // The accessibility call gives an end just past the selection, the widget wants a length: 2 to
    // 5 becomes start 2, length 3.
    if (index == 0) box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  // The end is exclusive: for "3.083", 0 to 4 gives "3.08" and 0 to 5 the whole text.
  QString text(int start, int end) const override { return shown().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(shown().size()); }

  // No attributes, and said so for the whole text at once.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  QRect characterRect(int offset) const override {
    const QString text = shown();
    // The place after the last character is a valid caret position but has no character, so it
    // gets an empty rectangle too.
    if (offset < 0 || offset >= text.size()) return {};
    const QRect area = textArea();
    const QFontMetrics metrics(box()->font());
    // The left edge is the start of the area, plus the shift for alignment, plus the width of the
    // characters before this one.
    const int left = area.left() + alignedStart(area, metrics) + metrics.horizontalAdvance(text.left(offset));
    const QRect character(left, area.top(), metrics.horizontalAdvance(text.at(offset)), area.height());
    return {box()->mapToGlobal(character.topLeft()), character.size()};
  }

  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = box()->mapFromGlobal(point);
    return box()->rect().contains(local) ? box()->cursorPositionAt(local) : -1;
  }

  void scrollToSubstring(int start, int) override { box()->setCursorPosition(start); }

  void deleteText(int start, int end) override { replaceText(start, end, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    if (box()->isReadOnly()) return;
    // Works on the real text, not on shown(), or the mask would be written back into a password
    // box. Deleting passes an empty text and inserting an empty range. On "3.083", replacing 2 to
    // 4 with "5" gives "3.53".
    box()->setText(box()->text().replace(start, end - start, text));
  }

 private:
  QLineEdit* box() const { return static_cast<QLineEdit*>(object()); }

  // Where the text stands inside the frame, as the style lays it out.
  QRect textArea() const {
    // QLineEdit's own initStyleOption is protected, so the option is filled here, with the frame
    // width the style needs to find the contents.
    QStyleOptionFrame option;
    option.initFrom(box());
    option.lineWidth =
        box()->hasFrame() ? box()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box()) : 0;
    const QRect contents = box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
    // The style knows nothing of the margins set on the box itself, so they come off separately.
    return contents.marginsRemoved(box()->textMargins());
  }

  // How far the text starts from the left of its area, by its alignment.
  int alignedStart(const QRect& area, const QFontMetrics& metrics) const {
    // In an area 100 wide, text 40 wide leaves 60 to spare: it starts at 30 when centred, at 60
    // when right-aligned, at 0 otherwise. Text wider than the area leaves 0, not a negative shift.
    const int spare = std::max(0, area.width() - metrics.horizontalAdvance(shown()));
    // Turns the alignment into the side actually used, as a right-to-left layout swaps left and
    // right.
    const Qt::Alignment alignment = QStyle::visualAlignment(box()->layoutDirection(), box()->alignment());
    if (alignment & Qt::AlignHCenter) return spare / 2;
    if (alignment & Qt::AlignRight) return spare;
    return 0;
  }
};

}  // namespace

QAccessibleInterface* NewLineEditInterface(QLineEdit* box) { return new LineEditAccessible(box); }

void DescribeOnDemand(QLineEdit* box, std::function<QString()> describe) {
  // DescriberOf returns the first one it finds, so an older one left in place would hide the new.
  // Deleting also takes it off the box's list of children; with none there, deleting nullptr does
  // nothing.
  delete DescriberOf(box);
  new Describer(box, std::move(describe));
}

}  // namespace accessible
