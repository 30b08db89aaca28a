#include "platform/adaptations.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMargins>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// --- Centring once framed (X11) --------------------------------------------
//
// Answers: a window manager frames a window only once it shows, so a window
// centred before has only its client area centred and stands half its title
// bar too low.
// Seen: openbox 3.6 under Xvfb, Qt 6.4.2 and 6.8.2.
// Upstream: none found; X11 itself tells a frame only once it is mapped.
// Can go: never while Qt has no way to learn a frame before the window shows.
// Guard: X11 only (CentreWhenFramed); the compositor places Wayland windows.
//
// The first time the window moves or resizes inside its frame, it is centred
// again, frame included, and stops watching.
class CentreOnceFramed : public QObject {
 public:
  explicit CentreOnceFramed(QWidget* window) : QObject(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (window->frameGeometry() == window->geometry()) return false;  // not framed yet
    CentreOnScreen(window);
    window->removeEventFilter(this);
    deleteLater();
    return false;
  }
};

// --- Fixed-size windows that a Wayland compositor maximises ----------------
//
// Answers two behaviours:
// - Where the compositor leaves the title bar to the program (weston; GNOME
//   with Qt 6.4), Qt draws its own, and it offers maximise whatever the
//   window's flags ask. A click on it asks the compositor to maximise, and
//   the compositor then insists on a window of its size: a fixed-size window
//   that kept its size would break the protocol and lose its connection.
// - Kiosk and phone compositors (cage, phoc) maximise every window on their
//   own, from its first frame, and maximise it again after any restore.
// Seen: Qt 6.4.2 with weston 10 and cage 0.1.4; Qt 6.8.2 with weston 14 and
// cage 0.2. GNOME (mutter) refuses to maximise a fixed-size window at all.
// Upstream: none found.
// Can go: the first part once Qt's title bar offers no maximise to a window
// without the maximise button hint; the second never: kiosk and phone
// compositors will always impose their size.
// Guard: Wayland only (KeepFixedSizeWindowsWhole), every Qt version.
//
// A window without a maximise button makes room whenever it is maximised or
// made full-screen. If the student asked for it, the window draws itself
// once at that size and asks to be restored: once for each maximise. If the
// compositor chose the size on its own (before the window was ever shown at
// its own size), refuses the restore, maximises again before the window has
// been shown at its own size, or has been asked kMostRestores times, the
// window keeps the size it is given and shows its own content centred in it,
// on its own background. No exchange with the compositor can go on for ever.
//
// cage 0.1.4 maximises a window just after its first frame, as a click would.
// The window asks once to be restored, cage maximises it again, and the
// window keeps that size. That one request is needed with Qt 6.4: it takes a
// size from the compositor only as far as the window's maximum allows, and a
// maximise the window did not ask for arrives before it can make room; the
// second maximise finds the room made. (Qt gives a window no sure way to
// tell a maximise it asked for from one the compositor chose.)
class FixedSizeKeeper : public QObject {
  Q_OBJECT  // for findChild, which Qt 6.8 checks at compile time

      public :
      // A bound on the restores a window asks for, however the compositor answers.
      static constexpr int kMostRestores = 8;
  // A bound on the times a window asks for its own size again.
  static constexpr int kMostRegains = 2;

  static void watch(QWidget* widget) {
    QWindow* window = widget->windowHandle();
    if (!window || window->findChild<FixedSizeKeeper*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new FixedSizeKeeper(widget, window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint && keeping_) paintMargins();
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::WindowStateChange:
        if (event->spontaneous()) stateApplied();  // the compositor's answer
        break;
      case QEvent::Resize:
        if (keeping_)
          centreContent();
        else
          regainOwnSizeLater();
        break;
      case QEvent::Expose:
      case QEvent::UpdateRequest:
        drawn();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  FixedSizeKeeper(QWidget* widget, QWindow* window) : QObject(window), widget_(widget), window_(window) {
    connect(window, &QWindow::windowStateChanged, this, &FixedSizeKeeper::stateRequested);
    window->installEventFilter(this);
    widget->installEventFilter(this);
  }

  static bool large(Qt::WindowStates states) {
    return states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen);
  }
  bool fixed() const { return !window_->flags().testFlag(Qt::WindowMaximizeButtonHint); }

  // A request on its way, the program's own or the compositor's: the window
  // makes room for the size to come. On a compositor that refuses to
  // maximise a fixed-size window (GNOME) the room stays until a maximise is
  // granted: the window keeps its size, though a drag on its border could
  // then stretch it.
  void stateRequested(Qt::WindowState state) {
    if (!large(state) || !fixed() || ownSize_) return;
    ownSize_ = window_->maximumSize();
    window_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }

  void stateApplied() {
    if (large(window_->windowStates())) {
      if (!fixed()) return;
      stateRequested(Qt::WindowMaximized);
      large_ = true;
      const bool imposed = !shownAtOwnSize_ || restoring_ || restores_ >= kMostRestores;
      shownAtOwnSize_ = false;
      restoring_ = false;
      if (imposed) return keep();
      drawing_ = true;
      window_->requestUpdate();
    } else if (large_) {
      // Restored: fixed at its own size again. (A state applied before the
      // compositor has made the window large answers something older, and
      // leaves the room in place.)
      large_ = false;
      restoring_ = false;
      drawing_ = false;
      if (keeping_) widget_->setContentsMargins(margins_);
      keeping_ = false;
      window_->setMaximumSize(*ownSize_);
      ownSize_.reset();
    }
  }

  void drawn() {
    if (!window_->isExposed()) return;
    if (!large(window_->windowStates())) shownAtOwnSize_ = true;
    if (!drawing_) return;
    // Restores after this event has drawn and committed the large size.
    drawing_ = false;
    QMetaObject::invokeMethod(this, &FixedSizeKeeper::restore, Qt::QueuedConnection);
  }

  void restore() {
    if (!large(window_->windowStates())) return;
    restoring_ = true;
    ++restores_;
    window_->setWindowStates(window_->windowStates() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  }

  // Answers: a compositor that answers the decoration negotiation with
  // "client-side" only after the window's first frame (cage 0.2) has Qt 6.8
  // add its title bar and border inside the size the window already had, so
  // a fixed-size window (a message box) loses that much of its content: the
  // farewell showed 254x43 of its 260x76 under a title bar, its text and
  // button cut.
  // Seen: Qt 6.8.2 with cage 0.2.0 (Debian 13); not with Qt 6.4.2, nor under
  // weston, which has no decoration negotiation.
  // Upstream: none found.
  // Can go: once Qt grows a fixed-size window by the decoration it adds.
  // Guard: Wayland only, windows of one fixed size that the compositor has
  // not made large; at most kMostRegains requests per window.
  //
  // The window asks again for its own size, once the current event is done.
  void regainOwnSizeLater() {
    const QSize own = window_->minimumSize();
    if (ownSize_ || large_ || regains_ >= kMostRegains || own != window_->maximumSize() || own.isEmpty() ||
        window_->size() == own)
      return;
    ++regains_;
    QMetaObject::invokeMethod(
        this, [this] { window_->resize(window_->minimumSize()); }, Qt::QueuedConnection);
  }

  void keep() {
    if (!keeping_) margins_ = widget_->contentsMargins();
    keeping_ = true;
    centreContent();
  }

  // The window's layout places its content inside the contents margins.
  void centreContent() {
    const QSize room = window_->size() - *ownSize_;
    const int left = std::max(0, room.width() / 2), top = std::max(0, room.height() / 2);
    const QMargins centred(left, top, std::max(0, room.width() - left), std::max(0, room.height() - top));
    if (widget_->contentsMargins() != margins_ + centred) widget_->setContentsMargins(margins_ + centred);
  }

  // The margins take the background of the window's content (a main
  // window's central widget), before the window paints itself.
  void paintMargins() {
    const auto* main = qobject_cast<QMainWindow*>(widget_);
    const QWidget* content = main && main->centralWidget() ? main->centralWidget() : widget_;
    QPainter painter(widget_);
    const QRegion margins = QRegion(widget_->rect()) - widget_->contentsRect();
    for (const QRect& rect : margins) painter.fillRect(rect, content->palette().color(content->backgroundRole()));
  }

  QWidget* widget_;
  QWindow* window_;
  std::optional<QSize> ownSize_;  // set while the window makes room
  bool large_ = false;            // the compositor has made it large
  QMargins margins_;              // the window's own contents margins
  bool shownAtOwnSize_ = false;   // drawn at its own size since it was last large
  bool drawing_ = false;          // large, not yet drawn at that size
  bool restoring_ = false;        // a restore is on its way
  bool keeping_ = false;          // keeps the size the compositor gave it
  int restores_ = 0;
  int regains_ = 0;
};

// Hands each top-level window to FixedSizeKeeper as it first shows, before
// the compositor has seen it.
class TopLevelWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) FixedSizeKeeper::watch(widget);
    }
    return false;
  }
};

}  // namespace

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  QRect area = window->frameGeometry();
  area.moveCenter(screen->availableGeometry().center());
  window->move(area.topLeft());
}

void CentreWhenFramed(QWidget* window) {
  // Under Wayland the compositor places every window; a client cannot.
  if (OnWayland()) return;
  CentreOnScreen(window);
  // In the browser the window is centred as it shows (web/windows.cpp),
  // by its frame as the page draws it; centring again here by the frame Qt
  // measured would undo that where the page draws the program smaller.
  if (QGuiApplication::platformName() == QLatin1String("wasm")) return;
  new CentreOnceFramed(window);
}

void KeepFixedSizeWindowsWhole() {
  // Under X11 the window manager draws the title bar from the window's flags
  // and offers no maximise to a window without the flag.
  if (OnWayland()) qApp->installEventFilter(new TopLevelWatch(qApp));
}

// --- Tool windows on Windows ------------------------------------------------
//
// Answers: Qt's Windows plugin shows every Qt::Tool window without
// activating it (SW_SHOWNOACTIVATE in QWindowsWindow::show_sys), so the
// splash would not get the key that closes it until clicked; Wine then even
// maps it as a window the window manager never focuses.
// Seen: Qt 6.4.2 for MinGW under Wine 8.0.
// Upstream: none found.
// Can go: when Qt activates the tool windows it shows, or the splash is no
// longer a tool window.
// Guard: Windows only (Q_OS_WIN), every Qt version.
//
// Activated once it is on screen, the window takes the keyboard, as on X11,
// where the window manager activates it.
void ActivateToolWindowOnceShown([[maybe_unused]] QWidget* window) {
#ifdef Q_OS_WIN
  QMetaObject::invokeMethod(window, &QWidget::activateWindow, Qt::QueuedConnection);
#endif
}

// --- Message box titles under Qt's own title bar ----------------------------
//
// Answers: a title bar centres the title over its whole width while its
// buttons take room at one end and the window icon at the other. Qt's own
// title bar under Wayland (the bradient decoration, where the compositor
// draws none) keeps 80 pixels at the right for its three buttons, and cut
// the title of a narrow box to "Ta".
// Seen: Qt 6.4.2 with weston 10, Qt 6.8.2 with weston 14.
// Upstream: none found.
// Can go: once no compositor the program runs under leaves the title bar to
// Qt, or Qt's title bar sizes the window for its title.
// Guard: only where Qt draws title bars itself: Wayland (and the browser)
// while no shown window has been framed by Qt without a title bar, that is,
// unless the compositor decorates the windows (server-side decorations,
// which leave a Qt window without frame margins). Where a window manager,
// a compositor or Windows draws the title bar, it sizes it for the title.
//
// The box is made wide enough for the title, in that title bar's 14-pixel
// font, to stand clear of this much room at both ends.
namespace {

bool QtDrawsTitleBars() {
  const QString platform = QGuiApplication::platformName();
  if (!platform.startsWith(QLatin1String("wayland")) && platform != QLatin1String("wasm")) return false;
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    const bool decorated = !window->flags().testFlag(Qt::FramelessWindowHint) && window->type() != Qt::ToolTip &&
                           window->type() != Qt::Popup;
    if (window->isVisible() && decorated) return window->frameMargins().top() > 0;
  }
  return true;  // nothing shown yet to tell: leave room, as for Qt's own title bar
}

}  // namespace

int MessageBoxWidthForTitle(const QString& title) {
  if (!QtDrawsTitleBars()) return 0;
  constexpr int kTitleBarEndPx = 100;
  QFont titleFont;
  titleFont.setPixelSize(14);
  return QFontMetrics(titleFont).horizontalAdvance(title) + 2 * kTitleBarEndPx;
}

// --- The Windows 11 style ---------------------------------------------------
//
// Answers: Qt's windows11 style fills line edits, lists and push buttons with
// translucent colours of its own, so over the maroon window they come out pink
// instead of in the window's white and cream; the vista style draws the
// palette the window gives them.
// Seen: Qt 6.8.2 for Windows under Wine 10 (the windows11 style chosen).
// Upstream: none found.
// Can go: once the windows11 style draws a widget's own palette.
// Guard: only where Qt chose the windows11 style (Windows, Qt 6.7 and later).
void KeepWindowColoursInStyle() {
  if (QApplication::style()->name() == QLatin1String("windows11"))
    QApplication::setStyle(QStringLiteral("windowsvista"));
}

// Answers: Qt's Wayland client can hang for ever as the program ends: the
// display's destructor waits for its event thread, which waits in
// wl_display_read_events for a read the main thread prepared and will never
// make. The windows are gone but the process lives on (1 exit in 8 to 14
// under weston 10, caught by the Wayland test; the stack: QThread::wait in
// ~QWaylandDisplay, the event thread in wl_display_read_events).
// Seen: Qt 6.4.2 (Debian 12) under weston 10; not seen with Qt 6.8.2.
// Upstream: none found.
// Can go: with Qt 6.4 (its Wayland client) no longer supported.
// Guard: Wayland only, Qt before 6.8 (the first version seen to end right).
//
// Once the event loop is over, nothing is left to save or tell: the process
// ends there, its output flushed, without tearing down the connection.
void EndWhereTeardownHangs(int status) {
  if (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) || !OnWayland()) return;
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace platform

#include "adaptations.moc"
