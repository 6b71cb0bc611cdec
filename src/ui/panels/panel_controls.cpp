/*
 * Builds address lists and converts between device and logical pixels, so that panels can lay out
 * widgets in logical pixels and still paint in device pixels.
 */
#include "ui/panels/panel_controls.h"

#include <QPainter>
#include <cmath>

#include "machine/machine.h"
#include "ui/platform/dialog_units.h"

namespace {

constexpr int kClosedHeightUnits = 12;
constexpr int kEntryHeightUnits = 8;

}  // namespace

QComboBox* MakeAddressCombo(QWidget* parent, const DialogUnits& units, QRect unitsRect) {
  auto* combo = new QComboBox(parent);
  QStringList entries;
  entries.reserve(kMemorySize);
  for (int address = 0; address < kMemorySize; ++address) entries << QString::asprintf("%03X(%3d)", address, address);
  combo->addItems(entries);
  combo->setCurrentIndex(-1);  // no address until one is chosen
  combo->setGeometry(units.ToPixels(unitsRect.x(), unitsRect.y(), unitsRect.width(), kClosedHeightUnits));
  // The height left below the closed box gives the number of visible entries: a height of 159
  // gives (159 - 12) / 8 = 18.
  combo->setMaxVisibleItems((unitsRect.height() - kClosedHeightUnits) / kEntryHeightUnits);
  return combo;
}

// 10 device pixels at a ratio of 1.5 are 6.67 logical ones and become 7.
int LogicalPixels(int devicePixels, qreal ratio) { return static_cast<int>(std::ceil(devicePixels / ratio)); }

QSize LogicalSize(PixelSize devicePixels, qreal ratio) {
  return {LogicalPixels(devicePixels.width, ratio), LogicalPixels(devicePixels.height, ratio)};
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!paint) return;
  QPainter painter(this);
  // Cancels the scaling Qt applies for the pixel ratio, so one painter unit is one device pixel.
  painter.scale(1.0 / devicePixelRatioF(), 1.0 / devicePixelRatioF());
  paint(painter);
}
