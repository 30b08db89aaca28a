#include "help/helpdocs.h"

#include <QCoreApplication>
#include <QFile>
#include <utility>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <QDir>
#include <QProcess>
#elif defined(Q_OS_WASM)
#include <emscripten.h>

#include <QByteArray>
#include <QFileInfo>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace helpdocs {
namespace {

#ifdef Q_OS_WASM
// In a browser there is no viewer to start: the page shows the document as
// plain text in a new tab, or on the page itself where the browser refuses
// the tab (web/page.js). The text goes as it is, byte for byte.
EM_JS(int, ShowDocumentOnPage, (const char* name, const char* text, int size), {
  if (!globalThis.tallisk || !globalThis.tallisk.showDocument) return 0;
  globalThis.tallisk.showDocument(UTF8ToString(name), HEAPU8.slice(text, text + size));
  return 1;
});
#endif

// Windows has Notepad everywhere, so the document opens there, maximised to
// give the reader the whole screen. Elsewhere the desktop's own choice of
// viewer for plain text serves. Either way the path travels as one argument
// and never through a shell, so blanks or shell characters in the directory
// do no harm, and neither call waits for the viewer.
bool OpenWithDesktop(const QString& path) {
#ifdef Q_OS_WASM
  QFile document(path);
  if (!document.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = document.readAll();
  return ShowDocumentOnPage(QFileInfo(path).fileName().toUtf8().constData(), text.constData(),
                            static_cast<int>(text.size())) != 0;
#elif defined(Q_OS_WIN)
  QProcess viewer;
  viewer.setProgram(QStringLiteral("notepad.exe"));
  viewer.setArguments({QDir::toNativeSeparators(path)});
  viewer.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
    args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    args->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
  });
  return viewer.startDetached();
#else
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

// Opening for reading is the one sure test: it fails for a missing file, a
// dangling link, a directory and a file without read permission alike.
bool IsReadable(const QString& path) {
  QFile document(path);
  return document.open(QIODevice::ReadOnly);
}

Launcher& CurrentLauncher() {
  static Launcher launcher = OpenWithDesktop;
  return launcher;
}

}  // namespace

QString JoinDocumentPath(const QString& dir, const QString& fileName) {
  // Only the root directory ends in a separator; doubling it would still
  // work but reads oddly in a viewer's title.
  if (dir.endsWith(QLatin1Char('/'))) return dir + fileName;
  return dir + QLatin1Char('/') + fileName;
}

QString DocumentPath(const QString& fileName) {
  return JoinDocumentPath(QCoreApplication::applicationDirPath(), fileName);
}

std::optional<QString> Open(const QString& fileName) {
  const QString path = DocumentPath(fileName);
  if (IsReadable(path) && CurrentLauncher()(path)) return std::nullopt;
  return CannotOpen(fileName);
}

QString CannotOpen(const QString& fileName) { return QString::fromLatin1(kCannotOpen) + fileName; }

Launcher SetLauncher(Launcher launcher) {
  if (!launcher) launcher = OpenWithDesktop;
  return std::exchange(CurrentLauncher(), std::move(launcher));
}

}  // namespace helpdocs
