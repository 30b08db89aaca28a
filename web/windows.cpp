#include "web/windows.h"

#include <emscripten.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace web {

// The program's own windows: the main window, the splash, the message boxes;
// not the menus, tool tips and other pop-ups Qt makes top-level too.
bool IsProgramWindow(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

namespace {

// The scale the page draws the program at (1, or less where the page is
// smaller than the main window).
EM_JS(double, PageScale, (),
      { return globalThis.tallisk && globalThis.tallisk.scale ? globalThis.tallisk.scale() : 1; });

// --- Windows at their own size, centred, with the keyboard -----------------
//
// Answers four behaviours of Qt for WebAssembly:
// - show() makes a plain top-level window full-screen (the platform asks
//   ShowIsFullScreen), unless the program calls showNormal(): the fixed-size
//   main window sat in the page's top left corner under a page-wide menu bar.
// - A window that shows is not made the active one, so the keys the page
//   hands Qt had no window to go to ("Unexpected null receiver"): the splash,
//   which a key closes, waited for a click.
// - The frame (Qt's title bar, drawn in the page) is learnt only from a move
//   or resize after it is drawn; one learnt while the window was hidden is
//   none, so a window centred by it stood half a title bar too high.
// - A window keeps its place when the page changes size: with the browser
//   window made narrower, the main window stood off the page's right edge.
// Seen: Qt 6.8.2 for WebAssembly (emscripten 3.1.69) in Chromium 156.
// Upstream: none found; the full-screen default is deliberate for programs
// that are one window filling the page.
// Can go: the first part when the windows are shown with showNormal(), the
// second when Qt activates a window it shows, the third when Qt learns the
// frame as the window shows, the fourth when Qt keeps windows on a screen
// that changes size.
// Guard: WebAssembly only (Q_OS_WASM); no other platform asks full screen.
//
// A program window about to show full-screen or maximised is put back to its
// normal state before it shows (Qt announces the state first), so it never
// shows page-wide; once shown it is centred on the page, title bar included,
// and activated. When the page changes size (the browser window resized, a
// phone turned), Qt's screen follows it but no window moves: every program
// window shown is centred again.
class WindowsAtOwnSize : public QObject {
 public:
  explicit WindowsAtOwnSize(QObject* parent) : QObject(parent) {
    connect(QGuiApplication::primaryScreen(), &QScreen::availableGeometryChanged, this, [] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (IsProgramWindow(widget) && widget->isVisible()) CentreOnPage(widget);
      }
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget->windowType() == Qt::Popup) PlaceBesideDrawnOwner(widget);
    if (!IsProgramWindow(widget)) return false;
    if (event->type() == QEvent::WindowStateChange && !widget->isVisible()) KeepNormal(widget);
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      QTimer::singleShot(0, widget, [widget] {
        CentreOnPage(widget);
        widget->activateWindow();
      });
    }
    return false;
  }

 private:
  // The frame is asked of the shown window itself, and the window placed by
  // its client area, which needs no frame Qt may have learnt wrong. Qt
  // measures the frame as the page draws it, which is the frame times the
  // scale the page draws the program at (web/page.js, which also answers
  // what else that scale does to Qt): the window is centred by its frame in
  // its own pixels. A window larger than the page keeps its title bar and
  // left edge on it.
  static void CentreOnPage(QWidget* widget) {
    const QWindow* window = widget->windowHandle();
    if (!window) return;
    const QMargins frame = window->frameMargins();
    const QRect page = window->screen()->availableGeometry();
    QRect whole = QRect(QPoint(), widget->size()).marginsAdded(frame / PageScale());
    whole.moveCenter(page.center());
    whole.moveTopLeft(QPoint(std::max(whole.left(), page.left()), std::max(whole.top(), page.top())));
    widget->setGeometry(QRect(whole.topLeft() + QPoint(frame.left(), frame.top()), widget->size()));
  }

  // How far from where Qt takes a window's client area to be the page draws
  // it: Qt puts the area inside the frame it measured as drawn, which under
  // the page's scale is the frame times the scale, while the frame itself is
  // drawn in the window's own pixels.
  static QPoint DrawnClientOffset(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (!handle) return {};
    const QMargins frame = handle->frameMargins();
    const qreal scale = PageScale();
    return QPoint(qRound(frame.left() / scale) - frame.left(), qRound(frame.top() / scale) - frame.top());
  }

  // A pop-up (a menu) is placed by Qt where its owner's client area would be,
  // and drawn without a frame: under the page's scale it is moved to where
  // that area is drawn, so that a menu opens below the menu bar rather than
  // over it.
  static void PlaceBesideDrawnOwner(QWidget* popup) {
    const QWidget* owner = popup->parentWidget() ? popup->parentWidget()->window() : nullptr;
    if (!owner || !IsProgramWindow(owner)) return;
    const QPoint offset = DrawnClientOffset(owner);
    if (offset.isNull()) return;
    // Once Qt has placed and sized it, which it does after it shows.
    QTimer::singleShot(0, popup, [popup, offset] {
      popup->move(popup->pos() + offset);
      popup->update();  // Qt's canvas is cleared when the window moves
    });
  }

  static void KeepNormal(QWidget* widget) {
    constexpr Qt::WindowStates kPageWide = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Setting the state announces it again, now without either: no loop.
    if (widget->windowState() & kPageWide) widget->setWindowState(widget->windowState() & ~kPageWide);
  }
};

}  // namespace

void KeepWindowsAtOwnSize() { qApp->installEventFilter(new WindowsAtOwnSize(qApp)); }

}  // namespace web
