#include "ui/platform/dialog_units.h"

#include <QFontMetrics>
#include <QString>

namespace {

// Rounded units × base / divisor, as the templates' designers saw it.
int Scale(int units, int base, int divisor) {
  const long long product = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

// The average of the 52 Latin letters, not the font's own average: CJK fonts
// report the width of their full-width glyphs there.
int AverageLetterWidth(const QFontMetrics& metrics) {
  const int width =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return (width / 26 + 1) / 2;
}

}  // namespace

DialogUnits::DialogUnits(int baseWidth, int baseHeight) : baseWidth_(baseWidth), baseHeight_(baseHeight) {}

DialogUnits::DialogUnits(const QFont& dialogFont)
    : DialogUnits(AverageLetterWidth(QFontMetrics(dialogFont)), QFontMetrics(dialogFont).height()) {}

int DialogUnits::X(int units) const { return Scale(units, baseWidth_, 4); }

int DialogUnits::Y(int units) const { return Scale(units, baseHeight_, 8); }

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
  // Edges are converted, not sizes, so neighbouring controls stay flush.
  const int left = X(x);
  const int top = Y(y);
  return QRect(left, top, X(x + width) - left, Y(y + height) - top);
}

QRect DialogUnits::ToPixels(const QRect& units) const {
  return ToPixels(units.x(), units.y(), units.width(), units.height());
}

QSize DialogUnits::ToPixels(const QSize& units) const { return QSize(X(units.width()), Y(units.height())); }
