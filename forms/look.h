#pragma once
// How the windows are laid out: geometry in twips (1440 to the inch, so 15 to
// a device-independent pixel at 96 dpi) and fonts by face, size and weight.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

namespace look {

inline constexpr double kTwipsPerPixel = 15.0;

constexpr int Pixels(int twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

struct Twips {
  int left, top, width, height;
};

inline QRect ToPixels(Twips t) { return {Pixels(t.left), Pixels(t.top), Pixels(t.width), Pixels(t.height)}; }
inline QPoint ToPixels(int x, int y) { return {Pixels(x), Pixels(y)}; }

struct FontSpec {
  const char* family;
  double points;
  bool bold;
};

// The dialog font that every control without a font of its own uses: Arial
// (Liberation Sans on Linux) at 8.25 pt keeps the designed label widths on
// every desktop.
inline constexpr FontSpec kDialogFont = {"Arial", 8.25, false};

inline QFont MakeFont(const FontSpec& setting) {
  QFont font(QString::fromLatin1(setting.family));
  font.setPointSizeF(setting.points);
  font.setBold(setting.bold);
  return font;
}

// The frame drawn around the control that has the keyboard focus: yellow,
// which stands out on the maroon window, the silver result box and the grey
// buttons alike, two pixels wide and one pixel clear of the control.
inline constexpr QColor kFocusFrameColour(0xFF, 0xFF, 0x00);
inline constexpr int kFocusFrameWidth = 2;
inline constexpr int kFocusFrameGap = 1;

}  // namespace look
