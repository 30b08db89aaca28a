#include "platform/web.h"

#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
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

}  // namespace

void SetUpForBrowser() {
  UseEmbeddedFonts();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TellPageProgramEnded(); });
}
#else
void SetUpForBrowser() {}
#endif

}  // namespace platform
