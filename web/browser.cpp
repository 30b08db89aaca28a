#include "web/browser.h"

#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

#include "web/focus.h"
#include "web/input_method.h"
#include "web/mirror.h"
#include "web/pixel_ratio.h"
#include "web/press.h"
#include "web/windows.h"
#endif

namespace web {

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

// Answers: Qt for WebAssembly (6.8) types through a hidden input of the
// page's, which it gives no inputmode nor any other hint: a phone offered
// letters for the hours and GPA boxes, and capitalised and corrected what
// was typed.
// Seen: Qt 6.8.2 for WebAssembly, in Chromium and Firefox.
// Upstream: none found.
// Can go: when Qt's WebAssembly input context carries a box's input method
// hints to its input.
// Guard: the browser only (Q_OS_WASM).
//
// As the focus moves, the page (web/page.js) is told what keyboard the
// focused control asks for (its input method hints), as an input's
// inputmode and autocapitalize.
EM_JS(void, TellPageKeys, (const char* inputMode, const char* capitals), {
  if (globalThis.tallisk && globalThis.tallisk.setKeys) {
    globalThis.tallisk.setKeys(UTF8ToString(inputMode), UTF8ToString(capitals));
  }
});

void AskForKeysOf(const QWidget* focused) {
  const Qt::InputMethodHints hints = focused ? focused->inputMethodHints() : Qt::ImhNone;
  if (hints & Qt::ImhDigitsOnly) return TellPageKeys("numeric", "off");
  if (hints & Qt::ImhFormattedNumbersOnly) return TellPageKeys("decimal", "off");
  if (hints & (Qt::ImhPreferUppercase | Qt::ImhUppercaseOnly)) return TellPageKeys("text", "characters");
  TellPageKeys("text", "off");
}

}  // namespace

void SetUpForBrowser() {
  UseEmbeddedFonts();
  RefuseInputMethodWhereNotTaken();
  ClosePopupsOnPressAround();
  KeepWindowsAtOwnSize();
  CompleteMirror();
  RedrawAtEachPixelRatio();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { TellPageProgramEnded(); });
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    AskForKeysOf(now);
    TellPageFocus();
  });
}

void AnnounceInPage(const QString& sentence) { TellPageAnnouncement(sentence.toUtf8().constData()); }
#else
void SetUpForBrowser() {}
void AnnounceInPage(const QString&) {}
#endif

}  // namespace web
