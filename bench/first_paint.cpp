// Linked into both start-up probes: it watches the whole application from
// the moment QApplication exists, closes any dialog as soon as it has painted
// (the splash screen, which the student would dismiss), and once the main
// window's central widget has painted and been flushed, writes the monotonic
// clock in nanoseconds to stdout and leaves at once. The parent reads the
// clock it started from, so the figure runs from exec to the first paint.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (auto* dialog = qobject_cast<QDialog*>(widget->window()); dialog && !closing_.contains(dialog)) {
      closing_.append(dialog);
      QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    }
    const auto* window = qobject_cast<QMainWindow*>(widget->parentWidget());
    if (window && window->centralWidget() == widget && !done_) {
      done_ = true;
      // Queued, so that it runs once this paint has been flushed.
      QMetaObject::invokeMethod(this, &FirstPaint::leave, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void leave() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
    std::fflush(stdout);
    // Tearing the windows down is no part of starting up.
    std::_Exit(0);
  }

  QList<QPointer<QDialog>> closing_;
  bool done_ = false;
};

void WatchForFirstPaint() { qApp->installEventFilter(new FirstPaint(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstPaint)
