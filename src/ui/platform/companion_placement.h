#pragma once
// Where a companion window opens the first time: where it covers least. Beside
// or below its main window where the screen has room; otherwise over the part
// of the main window it may cover, never over the parts that must stay in sight.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

struct CompanionSpace {
  QRect screen;              // the screen's available area
  QRect main;                // the main window's frame
  QRect coverable;           // the part of `main` a companion may cover
  std::vector<QRect> shown;  // the frames of the companion windows on screen
};

// The top-left corner of a frame of `size`, inside the screen where it fits.
QPoint CompanionPosition(const CompanionSpace& space, QSize size);

// Moves `companion` (not shown yet) by CompanionPosition on `main`'s screen;
// `coverable` and `shown` in screen coordinates. Before its first show a
// window has no frame yet; it is taken to get one like `main`'s.
void PlaceCompanion(QWidget& companion, const QWidget& main, QRect coverable, const std::vector<QRect>& shown);
