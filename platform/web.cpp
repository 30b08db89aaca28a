#include "platform/web.h"

#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten.h>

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

}  // namespace

void SetUpForBrowser() {
  UseEmbeddedFonts();
  qApp->installEventFilter(new RestoreMaximisedWindows(qApp));
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TellPageProgramEnded(); });
}
#else
void SetUpForBrowser() {}
#endif

}  // namespace platform
