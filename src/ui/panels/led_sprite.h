#pragma once
// The round LED of both panels: one cell wide and two cells high, the unlit
// LED in the upper cell and the lit one in the lower, on `ground`. In device
// pixels.
#include <QColor>
#include <QPixmap>
#include <QPoint>

#include "devices/panel_geometry.h"

inline const QColor kLitLed{255, 115, 115};

QPixmap PaintLedSprite(const LedCells& cells, const QColor& ground);

// Draws the sprite's unlit or lit cell with its top-left corner at `at`.
void DrawLed(QPainter& painter, const QPixmap& sprite, const LedCells& cells, QPoint at, bool lit);
