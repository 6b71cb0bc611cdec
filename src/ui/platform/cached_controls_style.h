#pragma once
// A proxy of the application's style that keeps the picture of each scroll
// bar, and of each group box's frame on the window's plain ground, it has
// drawn and puts it back while nothing it shows has changed. The style draws a
// scroll bar's lines pixel by pixel and a frame from nine stretched pieces,
// and every repaint would draw them again although they rarely change.
#include <QProxyStyle>

class CachedControlsStyle final : public QProxyStyle {
 public:
  // The one instance, a proxy of a fresh copy of the application's style.
  static CachedControlsStyle* Instance();
  // Gives `box` this style, for a box that lies on nothing but its window's
  // ground: its frame is kept as a picture of frame and ground together.
  static void UseForGroupBoxOnGround(QWidget& box);

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  using QProxyStyle::QProxyStyle;
};
