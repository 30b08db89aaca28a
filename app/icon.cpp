/*
 * Paints the icon as a stack of filled rectangles, later ones covering earlier ones, so the order
 * of the fills matters. ProgramIcon gathers four sizes into one QIcon for Qt to choose from.
 */
#include "app/icon.h"

#include <QPainter>

namespace {

const QColor kShadow(0x80, 0x80, 0x80);
const QColor kTitleBar(0x00, 0xFF, 0xFF);
const QColor kBody(0xFF, 0xFF, 0xFF);
const QColor kOutline(0x00, 0x00, 0x00);

}  // namespace

QImage DrawProgramIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Proportions of the 32-pixel design, scaled to the size asked for.
  const double unit = size / 32.0;
  const auto box = [unit](double x, double y, double w, double h) {
    return QRectF(x * unit, y * unit, w * unit, h * unit).toAlignedRect();
  };
  const QRect window = box(2, 4, 26, 22);
  // The shadow is offset by a sixteenth of the size, at least one pixel: 2 at size 32, 1 at 16 and
  // below.
  painter.fillRect(window.translated(std::max(1, size / 16), std::max(1, size / 16)), kShadow);
  painter.fillRect(window, kOutline);
  const QRect inside = window.adjusted(1, 1, -1, -1);
  // A fifth of the window's height, at least 2: 22 / 5 gives 4 at size 32.
  const int titleHeight = std::max(2, window.height() / 5);
  painter.fillRect(inside, kBody);
  painter.fillRect(QRect(inside.left(), inside.top(), inside.width(), titleHeight), kTitleBar);
  painter.fillRect(QRect(inside.left(), inside.top() + titleHeight, inside.width(), 1), kOutline);
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
  return icon;
}
