#pragma once
// Window geometry given in dialog units: a horizontal unit is a quarter of the
// dialog font's average character width, a vertical unit an eighth of its
// height, so a window keeps its proportions on any font and resolution.
#include <QFont>
#include <QRect>
#include <QSize>

class DialogUnits {
 public:
  // Base units in pixels: average character width and character height.
  DialogUnits(int baseWidth, int baseHeight);
  explicit DialogUnits(const QFont& dialogFont);

  int BaseWidth() const { return baseWidth_; }
  int BaseHeight() const { return baseHeight_; }

  int X(int units) const;  // horizontal position or width
  int Y(int units) const;  // vertical position or height
  QRect ToPixels(int x, int y, int width, int height) const;
  QRect ToPixels(const QRect& units) const;
  QSize ToPixels(const QSize& units) const;

 private:
  int baseWidth_;
  int baseHeight_;
};
