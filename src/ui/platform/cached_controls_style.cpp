#include "ui/platform/cached_controls_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Every field of the option the style reads for a scroll bar, and the scale it
// is drawn at: two bars that agree on all of them look the same.
QString ScrollBarKey(const QStyleOptionSlider& bar, qreal ratio) {
  return QStringLiteral("quillon-scrollbar-%1x%2-%3-%4-%5-%6-%7-%8-%9-%10-%11-%12-%13-%14-%15-%16")
      .arg(bar.rect.width())
      .arg(bar.rect.height())
      .arg(static_cast<uint>(bar.state))
      .arg(static_cast<uint>(bar.subControls))
      .arg(static_cast<uint>(bar.activeSubControls))
      .arg(static_cast<int>(bar.orientation))
      .arg(bar.minimum)
      .arg(bar.maximum)
      .arg(bar.sliderPosition)
      .arg(bar.sliderValue)
      .arg(bar.pageStep)
      .arg(bar.singleStep)
      .arg(static_cast<int>(bar.upsideDown))
      .arg(static_cast<int>(bar.direction))
      .arg(bar.palette.cacheKey())
      .arg(ratio);
}

constexpr char kOnGround[] = "quillonOnGround";

// The colour the window fills in beneath `widget`: that of the nearest widget
// that fills its background. Invalid where that is no plain opaque colour.
QColor GroundOf(const QWidget& widget) {
  for (const QWidget* under = widget.parentWidget(); under != nullptr; under = under->parentWidget()) {
    if (!under->autoFillBackground() && !under->isWindow()) continue;
    const QBrush brush = under->palette().brush(under->backgroundRole());
    return brush.style() == Qt::SolidPattern && brush.isOpaque() ? brush.color() : QColor();
  }
  return {};
}

// What the style reads for a group box's frame: the option, whether a title
// makes room at the top, and the ground it is laid on.
QString FrameKey(const QStyleOption& frame, const QGroupBox& box, const QColor& ground, qreal ratio) {
  const auto* lines = qstyleoption_cast<const QStyleOptionFrame*>(&frame);
  return QStringLiteral("quillon-groupbox-%1x%2-%3-%4-%5-%6-%7-%8-%9-%10-%11-%12-%13-%14")
      .arg(frame.rect.width())
      .arg(frame.rect.height())
      .arg(static_cast<uint>(frame.state))
      .arg(static_cast<int>(frame.direction))
      .arg(frame.palette.cacheKey())
      .arg(frame.fontMetrics.height())
      .arg(static_cast<int>(box.title().isEmpty()))
      .arg(static_cast<int>(box.isCheckable()))
      .arg(lines == nullptr ? -1 : lines->lineWidth)
      .arg(lines == nullptr ? -1 : lines->midLineWidth)
      .arg(lines == nullptr ? 0u : static_cast<uint>(lines->features))
      .arg(lines == nullptr ? -1 : static_cast<int>(lines->frameShape))
      .arg(ground.rgba())
      .arg(ratio);
}

// A picture looks as the drawing it keeps only where it lands on whole pixels,
// unscaled, opaque and blended as usual.
bool PicturesAllowed(const QPainter& painter) {
  const QTransform& transform = painter.deviceTransform();
  return transform.type() <= QTransform::TxTranslate && transform.dx() == qRound(transform.dx()) &&
         transform.dy() == qRound(transform.dy()) && painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Puts the picture kept under `key` at `rect`, first drawing it on `ground`
// with `draw` (which draws at the origin) when none is kept.
template <class Draw>
void DrawKept(QPainter& painter, const QString& key, const QRect& rect, const QColor& ground, Draw draw) {
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    const qreal ratio = painter.device()->devicePixelRatio();
    picture = QPixmap(rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(ground);
    QPainter picturePainter(&picture);
    picturePainter.setRenderHints(painter.renderHints());
    draw(picturePainter);
    picturePainter.end();
    QPixmapCache::insert(key, picture);
  }
  painter.drawPixmap(rect.topLeft(), picture);
}

}  // namespace

void CachedControlsStyle::UseForGroupBoxOnGround(QWidget& box) {
  box.setProperty(kOnGround, true);
  box.setStyle(Instance());
}

CachedControlsStyle* CachedControlsStyle::Instance() {
  static CachedControlsStyle* const style = [] {
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    auto* proxy = new CachedControlsStyle(base);
    proxy->setParent(qApp);
    return proxy;
  }();
  return style;
}

void CachedControlsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  // A bar that fades in and out is drawn as it is at this moment.
  if (control != CC_ScrollBar || bar == nullptr || bar->rect.isEmpty() ||
      styleHint(SH_ScrollBar_Transient, option, widget) || !PicturesAllowed(*painter)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The groove covers the whole bar, so the picture can be opaque: it then
  // goes to the screen as a copy of its pixels, not blended row by row.
  DrawKept(*painter, ScrollBarKey(*bar, painter->device()->devicePixelRatio()), bar->rect, Qt::black,
           [&](QPainter& picturePainter) {
             QStyleOptionSlider atOrigin(*bar);
             atOrigin.rect.moveTo(0, 0);
             QProxyStyle::drawComplexControl(control, &atOrigin, &picturePainter, widget);
           });
}

void CachedControlsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const {
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  const QColor ground = box != nullptr && box->property(kOnGround).toBool() ? GroundOf(*box) : QColor();
  // The frame is partly transparent: only laid on the ground it will lie on
  // does its picture look as the frame drawn in place.
  if (element != PE_FrameGroupBox || option == nullptr || option->rect.isEmpty() || !ground.isValid() ||
      !PicturesAllowed(*painter)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  DrawKept(*painter, FrameKey(*option, *box, ground, painter->device()->devicePixelRatio()), option->rect, ground,
           [&](QPainter& picturePainter) {
             // Moved rather than the option copied: the option may be of a
             // derived type, which the style reads as such.
             picturePainter.translate(-option->rect.topLeft());
             QProxyStyle::drawPrimitive(element, option, &picturePainter, widget);
           });
}
