#pragma once
// A proxy of the application's style that keeps the picture of each scroll
// bar it has drawn and puts it back while nothing it shows has changed. The
// style draws a scroll bar's lines pixel by pixel, and every repaint of the
// lists would draw them again although they rarely move.
#include <QProxyStyle>

class CachedControlsStyle final : public QProxyStyle {
 public:
  // The one instance, a proxy of a fresh copy of the application's style.
  static CachedControlsStyle* Instance();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

 private:
  using QProxyStyle::QProxyStyle;
};
