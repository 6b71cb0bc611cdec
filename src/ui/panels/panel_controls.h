#pragma once
// Controls the two panels share: the address drop-down lists and the picture
// statics their models are drawn into.
#include <QComboBox>
#include <QWidget>
#include <functional>

#include "devices/panel_geometry.h"

class DialogUnits;

// The 512 addresses, entry i reading "%03X(%3d)" of i, at `unitsRect` (its
// height is that of the open list).
QComboBox* MakeAddressCombo(QWidget* parent, const DialogUnits& units, QRect unitsRect);

// Device pixels in the widget's logical ones, rounded up so nothing is cut.
int LogicalPixels(int devicePixels, qreal ratio);
QSize LogicalSize(PixelSize devicePixels, qreal ratio);

// A picture static: paints with `paint` in device pixels.
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent) : QWidget(parent) {}
  std::function<void(QPainter&)> paint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
