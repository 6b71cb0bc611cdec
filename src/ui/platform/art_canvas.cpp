/*
 * Draws gradient-filled, outlined shapes on a transparent image and hands the result over as a
 * pixmap. Every Draw variant ends in the path version, which sets brush and pen anew for each
 * shape. The painter stays open from the constructor until Finish, so all drawing must come before
 * Finish.
 */
#include "ui/platform/art_canvas.h"

#include <QLinearGradient>

ArtCanvas::ArtCanvas(int size, double units)
    : size_(size), scale_(size / units), image_(size, size, QImage::Format_ARGB32_Premultiplied) {
  image_.fill(Qt::transparent);
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing);
}

void ArtCanvas::Draw(const QPainterPath& shape, const QColor& top, const QColor& bottom, const QColor& outline) {
  const QRectF bounds = shape.boundingRect();
  QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  painter_.setBrush(fill);
  painter_.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter_.drawPath(shape);
}

void ArtCanvas::Draw(const QPolygonF& shape, const QColor& top, const QColor& bottom, const QColor& outline) {
  QPainterPath path;
  path.addPolygon(shape);
  path.closeSubpath();
  Draw(path, top, bottom, outline);
}

void ArtCanvas::DrawBox(double x0, double y0, double x1, double y1, const QColor& top, const QColor& bottom,
                        const QColor& outline) {
  QPainterPath path;
  // With 22 units on 33 pixels the scale is 1.5, so an edge at 7.5 units lies at 11.25 and snaps
  // to 11.5.
  path.addRect(QRectF(QPointF(Centre(x0), Centre(y0)), QPointF(Centre(x1), Centre(y1))));
  Draw(path, top, bottom, outline);
}

QPixmap ArtCanvas::Finish(qreal pixelRatio) {
  // The painter must let go of the image before it is converted, so that all drawing is complete.
  painter_.end();
  QPixmap pixmap = QPixmap::fromImage(image_);
  pixmap.setDevicePixelRatio(pixelRatio);
  return pixmap;
}
