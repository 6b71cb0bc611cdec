#pragma once
// Reading back what a panel's picture shows.
#include <QColor>
#include <QImage>
#include <QWidget>

inline QImage Picture(QWidget* widget) { return widget->grab().toImage(); }

inline bool IsLitColour(QColor colour) { return colour == QColor(255, 115, 115); }

inline int CountLit(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) lit += IsLitColour(image.pixelColor(x, y)) ? 1 : 0;
  }
  return lit;
}

// The centre pixel of LED cell (column, row) is lit.
inline bool CellLit(const QImage& image, int cell, int column, int row) {
  return IsLitColour(image.pixelColor(column * cell + cell / 2, row * cell + cell / 2));
}
