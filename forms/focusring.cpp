#include "forms/focusring.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>

#include "forms/look.h"

FocusRing::FocusRing(QWidget* area) : QFocusFrame(area) {
  setObjectName("FocusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused) {
  QWidget* area = parentWidget();
  if (!focused || !area->isAncestorOf(focused) || !focused->isVisible()) {
    hide();
    return;
  }
  const QRect control(focused->mapTo(area, QPoint(0, 0)), focused->size());
  const int outside = look::kFocusFrameGap + look::kFocusFrameWidth;
  setGeometry(control.adjusted(-outside, -outside, outside, outside));
  // Only the band around the control is ours: the control shows through.
  const QRect hole =
      rect().adjusted(look::kFocusFrameWidth, look::kFocusFrameWidth, -look::kFocusFrameWidth, -look::kFocusFrameWidth);
  setMask(QRegion(rect()).subtracted(QRegion(hole)));
  raise();
  show();
}

// The mask leaves only the band around the control to paint.
void FocusRing::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), look::kFocusFrameColour); }
