#include "platform/web.h"

#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten.h>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>

#include "platform/adaptations.h"
#endif

namespace platform {

#ifdef Q_OS_WASM
namespace {

// The page (web/page.js) shows that the program has ended, with a link to
// start it again, and takes the window away so nothing reaches it after.
EM_JS(void, TellPageProgramEnded, (), {
  if (globalThis.tallisk && globalThis.tallisk.programEnded) globalThis.tallisk.programEnded();
});

// Answers: Qt for WebAssembly (6.8) mirrors the controls into the page for
// screen readers, but passes no announcement on (QAccessibleAnnouncementEvent
// goes nowhere): the page's live region (web/page.js) says the sentence.
// Seen: Qt 6.8.2 for WebAssembly.
// Upstream: none found.
// Can go: when Qt's WebAssembly platform turns announcements into a live
// region of its own.
// Guard: the browser only (Q_OS_WASM).
EM_JS(void, TellPageAnnouncement, (const char* sentence), {
  if (globalThis.tallisk && globalThis.tallisk.announce) globalThis.tallisk.announce(UTF8ToString(sentence));
});

// The browser offers Qt no fonts of its own, and Qt's built-in one is laid
// out wider than the Arial and Times New Roman the windows are drawn for:
// text would be cut. The metric-compatible Liberation fonts, embedded at
// build time (web/site.cmake), stand in for them as they do on Linux.
void UseEmbeddedFonts() {
  for (const char* face : {"Sans-Regular", "Sans-Bold", "Serif-Regular", "Serif-Bold"}) {
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Liberation%1.ttf").arg(QLatin1String(face)));
  }
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

// Qt for WebAssembly (6.8) shows a top-level window maximised over the whole
// page unless it is shown with showNormal(): the fixed-size main window then
// sat in the page's top left corner on a page-wide background. Each
// top-level widget found maximised as it shows is restored once, at its own
// size, and centred. Can go when Qt shows such windows at their own size.
class RestoreMaximisedWindows : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !widget->isMaximized() || widget->property(kRestored).toBool()) return false;
    widget->setProperty(kRestored, true);
    QTimer::singleShot(0, widget, [widget] {
      widget->showNormal();
      CentreOnScreen(widget);
    });
    return false;
  }

 private:
  static constexpr char kRestored[] = "tallisk_restored_from_maximised";
};

// Answers: Qt for WebAssembly (6.8) builds its mirror of the controls for
// screen readers once the page presses Qt's "Enable Screen Reader" button
// (web/page.js does at start), but never marks accessibility active, so
// QAccessible::updateAccessibility() drops every later change (a course
// added, a result shown) before it reaches the mirror, and the program makes
// no sentence to announce.
// Seen: Qt 6.8.2 for WebAssembly.
// Upstream: none found.
// Can go: when Qt's WebAssembly platform sets itself active as it enables
// its mirror.
// Guard: the browser only (Q_OS_WASM).
void KeepAccessibilityActive() { QAccessible::setActive(true); }

}  // namespace

void SetUpForBrowser() {
  UseEmbeddedFonts();
  KeepAccessibilityActive();
  qApp->installEventFilter(new RestoreMaximisedWindows(qApp));
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TellPageProgramEnded(); });
}

void AnnounceInPage(const QString& sentence) { TellPageAnnouncement(sentence.toUtf8().constData()); }
#else
void SetUpForBrowser() {}
void AnnounceInPage(const QString&) {}
#endif

}  // namespace platform
