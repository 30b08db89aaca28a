// Build-time tool: writes the program's icon as PNG files for the desktop's
// icon theme, drawn by the same DrawProgramIcon the running program uses.
//   tallisk_icon_tool OUTDIR SIZE...
// writes OUTDIR/SIZE.png (SIZE × SIZE pixels) for each size. Run under the
// offscreen platform, it needs no display.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/icon.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: tallisk_icon_tool OUTDIR SIZE...\n");
    return 2;
  }
  const QDir outDir(args[1]);
  if (!outDir.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(args[1]));
    return 1;
  }
  for (qsizetype i = 2; i < args.size(); ++i) {
    bool isNumber = false;
    const int size = args[i].toInt(&isNumber);
    if (!isNumber || size < 1) {
      std::fprintf(stderr, "not a size: %s\n", qPrintable(args[i]));
      return 2;
    }
    const QString path = outDir.filePath(QString::number(size) + QStringLiteral(".png"));
    if (!DrawProgramIcon(size).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
