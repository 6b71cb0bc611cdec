#pragma once
// Shared drawing helpers of the artwork: a transparent square canvas and a
// grid that maps design coordinates onto it. Outlines are one device pixel
// wide and lie on pixel centres, so that straight edges stay sharp.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

class ArtCanvas {
 public:
  // `units` design units span the `size` pixels of the square.
  ArtCanvas(int size, double units);

  QPainter& Painter() { return painter_; }
  int Size() const { return size_; }
  // A design coordinate in pixels, unsnapped.
  double At(double units) const { return units * scale_; }
  // A design coordinate snapped to the nearest pixel centre.
  double Centre(double units) const { return std::floor(units * scale_) + 0.5; }

  // Fills `shape` with a vertical gradient from `top` to `bottom` and strokes it.
  void Draw(const QPainterPath& shape, const QColor& top, const QColor& bottom, const QColor& outline);
  void Draw(const QPolygonF& shape, const QColor& top, const QColor& bottom, const QColor& outline);
  // A rectangle between snapped design edges.
  void DrawBox(double x0, double y0, double x1, double y1, const QColor& top, const QColor& bottom,
               const QColor& outline);

  QPixmap Finish(qreal pixelRatio);

 private:
  int size_;
  double scale_;
  QImage image_;
  QPainter painter_;
};
