/*
 * Paints both LED states once into a pixmap, so that drawing an LED later is a plain copy of one
 * cell.
 */
#include "ui/panels/led_sprite.h"

#include <QPainter>

QPixmap PaintLedSprite(const LedCells& cells, const QColor& ground) {
  QPixmap sprite(cells.cell, 2 * cells.cell);
  sprite.fill(ground);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.0));
  // The circle inside the box (1, 1)-(1 + d, 1 + d), its outline on pixel centres.
  const qreal d = cells.diameter;
  painter.setBrush(Qt::black);
  // With d = 10 the outline's path runs from 1.5 to 10.5, so the 1-pixel pen covers exactly 1 to
  // 11.
  painter.drawEllipse(QRectF(1.5, 1.5, d - 1, d - 1));
  painter.setBrush(kLitLed);
  painter.drawEllipse(QRectF(1.5, cells.cell + 1.5, d - 1, d - 1));
  return sprite;
}

void DrawLed(QPainter& painter, const QPixmap& sprite, const LedCells& cells, QPoint at, bool lit) {
  painter.drawPixmap(at, sprite, QRect(0, lit ? cells.cell : 0, cells.cell, cells.cell));
}
