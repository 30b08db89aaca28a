/*
 * A filter on the application object sees an event before the widget it is sent to, so returning
 * true stops an input method's text before the widget can insert it.
 */
#include "web/input_method.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace web {
namespace {

class InputMethodWhereTaken : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::InputMethod || !watched->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    // Asked afresh at each event, so a box made editable again takes text at once.
    return !widget->testAttribute(Qt::WA_InputMethodEnabled) || !widget->isEnabled();
  }
};

}  // namespace

void RefuseInputMethodWhereNotTaken() {
  // Becomes null when the application deletes its child filter, so a later QApplication gets one
  // of its own.
  static QPointer<QObject> installed;
  if (installed) return;
  installed = new InputMethodWhereTaken(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace web
