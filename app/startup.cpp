#include "app/startup.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "app/frmGPAtwo.h"
#include "app/icon.h"
#include "app/look.h"

namespace {

// Where the compositor leaves the title bar to the program (weston, GNOME),
// Qt's Wayland support draws its own, and it offers a maximise button
// whatever the window's flags ask for. A click on it asks the compositor to
// maximise, and the compositor then insists on a window of its size: a
// fixed-size window that kept its size would break the protocol and lose its
// connection. So a window without a maximise button of its own makes room
// for that size while the request is on its way, takes it, and once it has
// drawn itself at that size asks to be restored; restored, it is fixed again.
class MaximiseUndo : public QObject {
  Q_OBJECT  // for findChild, which Qt 6.8 checks at compile time

 public:
  explicit MaximiseUndo(QWindow* window) : QObject(window), window_(window) {
    connect(window, &QWindow::windowStateChanged, this, &MaximiseUndo::StateRequested);
    window->installEventFilter(this);
  }

  // Watches a top-level window once it exists; each window once.
  static void Watch(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    if (!window || window->findChild<MaximiseUndo*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new MaximiseUndo(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
      StateApplied();  // the compositor's answer
    } else if (drawing_ && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)) {
      // Restores after this event has drawn and committed the maximised size.
      drawing_ = false;
      QMetaObject::invokeMethod(this, &MaximiseUndo::Restore, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool Unwanted() const { return !window_->flags().testFlag(Qt::WindowMaximizeButtonHint); }

  void StateRequested(Qt::WindowState state) {
    if (state != Qt::WindowMaximized || !Unwanted() || fixedSize_) return;
    // On a compositor that refuses to maximise a fixed-size window (as GNOME
    // does) the room stays until a maximise is granted: the window keeps its
    // size, though a drag on its border could then stretch it.
    fixedSize_ = window_->maximumSize();
    window_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }

  void StateApplied() {
    if (window_->windowStates().testFlag(Qt::WindowMaximized)) {
      if (!Unwanted()) return;
      maximised_ = true;
      drawing_ = true;
      window_->requestUpdate();
    } else if (maximised_) {
      // Restored. A state applied before the compositor has maximised the
      // window answers something older and leaves the room in place.
      window_->setMaximumSize(*fixedSize_);
      fixedSize_.reset();
      maximised_ = false;
    }
  }

  void Restore() { window_->setWindowStates(window_->windowStates() & ~Qt::WindowMaximized); }

  QWindow* window_;
  std::optional<QSize> fixedSize_;  // set while the window makes room
  bool maximised_ = false;          // the compositor has maximised it
  bool drawing_ = false;            // maximised, not yet drawn at that size
};

// Hands each top-level window to MaximiseUndo as it first shows.
class TitleBarWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) MaximiseUndo::Watch(widget);
    }
    return false;
  }
};

// A window manager frames a window only once it shows, so a window centred
// before has only its client area centred and stands half its title bar too
// low. The first time the window moves or resizes inside its frame, it is
// centred again, frame included.
class CentreOnceFramed : public QObject {
 public:
  explicit CentreOnceFramed(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (window->frameGeometry() == window->geometry()) return false;  // not framed yet
    look::CentreOnScreen(window);
    window->removeEventFilter(this);
    deleteLater();
    return false;
  }
};

// Under Wayland the compositor places every window, and Qt draws the title
// bar wherever the compositor leaves it to the program.
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

void CentreWhenFramed(QWidget* window) {
  // Where a window cannot place itself the compositor centres or places it.
  if (OnWayland()) return;
  look::CentreOnScreen(window);
  new CentreOnceFramed(window);
}

int RunTallisk(int& argc, char** argv) {
  QApplication app(argc, argv);
  SetUpApplication();
  frmGPAtwo window;
  window.FormLoad();
  window.ShowCentred();
  return QApplication::exec();
}

void SetUpApplication() {
  QApplication::setApplicationName("Tallisk");
  QApplication::setApplicationVersion("3.1");
  QApplication::setWindowIcon(ProgramIcon());
  // Ties the window to its installed desktop entry and icon.
  QGuiApplication::setDesktopFileName("io.github.tallisk.Tallisk");
  // Under X11 the window manager draws the title bar from the window's flags
  // and offers no maximise to a window without the flag.
  if (OnWayland()) qApp->installEventFilter(new TitleBarWatch(qApp));
}

#include "startup.moc"
