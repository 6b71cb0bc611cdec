/*
 * Paints each picture on an ArtCanvas of the requested pixel size and returns what its Finish
 * makes of it. The public painters choose shapes and colours; the helpers convert design units to
 * pixels, snapping edges to pixel centres where they must be sharp. Later shapes cover earlier
 * ones, so the order of the calls is part of each picture. Nothing is kept between calls.
 */
#include "ui/platform/artwork.h"

#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "ui/platform/art_canvas.h"

namespace {

// Button images are designed on a 22-unit grid, markers on a 12-unit one.
constexpr double kButtonGrid = 22;
constexpr double kMarkerGrid = 12;

// Light is the top of a vertical gradient or the bright spot of a disc, dark its bottom or rim.
struct Shade {
  QColor light;
  QColor dark;
  QColor outline;
};

const Shade kYellow{QColor(255, 226, 120), QColor(238, 184, 40), QColor(150, 108, 10)};
const Shade kGreen{QColor(140, 220, 120), QColor(60, 160, 60), QColor(30, 96, 36)};
const Shade kBlue{QColor(110, 160, 245), QColor(35, 95, 215), QColor(20, 56, 140)};
const Shade kRed{QColor(250, 110, 95), QColor(210, 40, 30), QColor(125, 20, 14)};

void PaintFolder(ArtCanvas& art, const Shade& shade) {
  // Back with its tab, a sheet of paper, then the open front flap.
  QPolygonF back;
  for (const QPointF& p : {QPointF(2, 4), QPointF(8, 4), QPointF(9.5, 6), QPointF(18, 6), QPointF(18, 17),
                           QPointF(2, 17)}) {
    back << QPointF(art.Centre(p.x()), art.Centre(p.y()));
  }
  art.Draw(back, shade.dark, shade.dark, shade.outline);
  // The lower part of the sheet, from 9.5 down to 12, disappears behind the front flap drawn next,
  // which makes the paper look tucked in.
  art.DrawBox(4, 7.5, 16, 12, Qt::white, QColor(235, 235, 235), QColor(140, 140, 140));
  QPolygonF front;
  for (const QPointF& p : {QPointF(2, 17), QPointF(5, 9.5), QPointF(21, 9.5), QPointF(18, 17)}) {
    front << QPointF(art.Centre(p.x()), art.Centre(p.y()));
  }
  art.Draw(front, shade.light, shade.dark, shade.outline);
}

// A triangle pointing right, its tip on the middle line.
void PaintTriangle(ArtCanvas& art, double left, double right, double halfHeight) {
  const double middle = art.Size() / 2.0;
  const double top = art.Centre(kButtonGrid / 2 - halfHeight);
  // Mirrored, not snapped on its own, since Centre rounds down and would make the halves unequal.
  // At 22 pixels with a half height of 6, top is 5.5 and bottom 22 - 5.5 = 16.5; Centre(17) would
  // give 17.5.
  const double bottom = 2 * middle - top;
  art.Draw(QPolygonF({QPointF(art.Centre(left), top), QPointF(art.At(right), middle),
                      QPointF(art.Centre(left), bottom)}),
           kBlue.light, kBlue.dark, kBlue.outline);
}

// A bar symmetric about the middle line, from x0 to x1.
void PaintBar(ArtCanvas& art, double x0, double x1, double halfHeight, const Shade& shade) {
  // Same rule as in PaintTriangle, so a bar and a triangle of equal half height line up exactly,
  // as the Step image needs.
  const double top = art.Centre(kButtonGrid / 2 - halfHeight);
  const double bottom = art.Size() - top;
  QPainterPath bar;
  bar.addRect(QRectF(QPointF(art.Centre(x0), top), QPointF(art.Centre(x1), bottom)));
  art.Draw(bar, shade.light, shade.dark, shade.outline);
}

void PaintDisc(ArtCanvas& art, double radiusUnits, const Shade& shade) {
  const double centre = art.Size() / 2.0;
  const double radius = art.At(radiusUnits);
  // The bright spot sits up and to the left of the middle. The far rim is about 1.47 radii from
  // it, beyond the gradient's 1.3, so the lower right edge is plain dark.
  QRadialGradient fill(QPointF(centre - radius / 3, centre - radius / 3), radius * 1.3);
  fill.setColorAt(0, shade.light);
  fill.setColorAt(1, shade.dark);
  QPainter& painter = art.Painter();
  painter.setBrush(fill);
  painter.setPen(QPen(shade.outline, 1.0));
  // The radius is half a pixel short so that the outer edge of the one-pixel outline ends at the
  // full radius: 7.5 units at 22 pixels are drawn with radius 7.
  painter.drawEllipse(QPointF(centre, centre), radius - 0.5, radius - 0.5);
}

void PaintArrow(ArtCanvas& art) {
  const double middle = art.Size() / 2.0;
  const double shaftTop = art.Centre(4);
  const double headTop = art.Centre(1);
  const double left = art.Centre(1);
  const double neck = art.Centre(6);
  const double tip = art.At(11);
  // Only the upper half is snapped; the lower is its reflection. At 12 pixels the middle is 6, so
  // the shaft runs from 4.5 to 7.5.
  const auto mirror = [&](double y) { return 2 * middle - y; };
  const QPolygonF arrow({QPointF(left, shaftTop), QPointF(neck, shaftTop), QPointF(neck, headTop),
                         QPointF(tip, middle), QPointF(neck, mirror(headTop)), QPointF(neck, mirror(shaftTop)),
                         QPointF(left, mirror(shaftTop))});
  art.Draw(arrow, QColor(255, 240, 110), QColor(245, 200, 0), QColor(120, 84, 0));
}

}  // namespace

int ButtonImageSize(int dpi) {
  if (dpi >= 144) return 33;
  if (dpi > 96) return 27;
  return 22;
}

QPixmap PaintButtonImage(ButtonImage image, int size, qreal pixelRatio) {
  ArtCanvas art(size, kButtonGrid);
  switch (image) {
    case ButtonImage::OpenInstructions:
      PaintFolder(art, kYellow);
      break;
    case ButtonImage::OpenProgram:
      PaintFolder(art, kGreen);
      break;
    case ButtonImage::Reset:
      PaintDisc(art, 7.5, kGreen);
      break;
    case ButtonImage::Step:
      PaintTriangle(art, 3, 13.5, 6);
      PaintBar(art, 14, 17, 6, kBlue);
      break;
    case ButtonImage::Run:
      PaintTriangle(art, 6, 18, 7);
      break;
    case ButtonImage::Stop:
      PaintBar(art, 5, 9, 6, kRed);
      PaintBar(art, 12, 16, 6, kRed);
      break;
  }
  return art.Finish(pixelRatio);
}

int MarkerImageSize(int dpi) {
  if (dpi >= 144) return 18;
  if (dpi >= 97) return 15;
  return 12;
}

// The marker is tested bit by bit, so 3 paints both shapes, the arrow over the disc; 0 leaves the
// canvas transparent.
QPixmap PaintMarkerImage(int marker, int size, qreal pixelRatio) {
  ArtCanvas art(size, kMarkerGrid);
  if (marker & BreakpointMarker) {
    PaintDisc(art, 4.6, Shade{QColor(200, 50, 50), QColor(130, 0, 0), QColor(80, 0, 0)});
  }
  if (marker & CurrentRowMarker) PaintArrow(art);
  return art.Finish(pixelRatio);
}

std::vector<QPixmap> MarkerImages(int dpi, qreal pixelRatio) {
  const int size = MarkerImageSize(dpi);
  std::vector<QPixmap> images;
  // The index in the vector equals the marker value, so the empty NoMarker image must stay in
  // first place.
  for (int marker = NoMarker; marker <= CurrentBreakpointMarker; ++marker) {
    images.push_back(PaintMarkerImage(marker, size, pixelRatio));
  }
  return images;
}

// One design unit is one pixel here. At size 16 the body spans columns 4 to 11 and rows 0 to 15,
// both ends included, hence the "size - 1" in the mirrored edges.
QPixmap PaintApplicationIcon(int size) {
  // A dual in-line package standing upright: pins left and right, the notch
  // and the pin-1 dot at the top. Laid out in whole pixels so that the pins
  // keep an even pitch at every size.
  ArtCanvas art(size, size);
  const auto px = [size](double fraction) { return std::round(fraction * size); };
  const double bodyLeft = px(0.25);
  const double bodyRight = size - 1 - bodyLeft;
  const double bodyTop = px(0.03);
  const double bodyBottom = size - 1 - bodyTop;
  const int pins = size <= 16 ? 3 : size <= 32 ? 5 : 6;
  const double pitch = std::floor((bodyBottom - bodyTop) / pins);
  const double pinHeight = std::max(2.0, std::round(pitch * 0.45));
  // Centres the group of pins on the body, then each pin within its pitch. At size 16 the pitch is
  // 5 and the pin height 2, giving 0 + 0 + 1, so the pins start at rows 1, 6 and 11.
  const double firstPin = bodyTop + std::floor((bodyBottom - bodyTop + 1 - pitch * pins) / 2) +
                          std::floor((pitch - pinHeight) / 2);
  for (int i = 0; i < pins; ++i) {
    const double y0 = firstPin + pitch * i;
    // Each box runs right across the package; the body painted afterwards hides its middle and
    // leaves a pin on either side.
    art.DrawBox(px(0.09), y0, size - 1 - px(0.09), y0 + pinHeight - 1, QColor(235, 235, 235),
                QColor(150, 150, 150), QColor(100, 100, 100));
  }
  QPainterPath body;
  body.addRoundedRect(QRectF(QPointF(bodyLeft + 0.5, bodyTop + 0.5), QPointF(bodyRight + 0.5, bodyBottom + 0.5)),
                      size / 20.0, size / 20.0);
  art.Draw(body, QColor(72, 72, 76), QColor(28, 28, 30), QColor(0, 0, 0));
  QPainter& painter = art.Painter();
  // The notch is a full circle centred on the body's top edge; the clip cuts off its upper half.
  painter.setClipPath(body);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(12, 12, 14));
  painter.drawEllipse(QPointF(size / 2.0, bodyTop + 0.5), size * 0.1, size * 0.1);
  painter.setBrush(QColor(140, 140, 146));
  painter.drawEllipse(QPointF(bodyLeft + size * 0.12, bodyTop + size * 0.14), size * 0.045, size * 0.045);
  return art.Finish(1.0);
}

// Needs the application object to exist already, as Qt requires for any QPixmap.
QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(PaintApplicationIcon(size));
  return icon;
}
