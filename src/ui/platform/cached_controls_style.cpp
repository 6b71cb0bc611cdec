#include "ui/platform/cached_controls_style.h"

#include <QApplication>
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

}  // namespace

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
  // A bar that fades in and out is drawn as it is at this moment; a picture
  // looks the same only where it lands on whole pixels, unscaled and opaque.
  const QTransform& transform = painter->deviceTransform();
  if (control != CC_ScrollBar || bar == nullptr || bar->rect.isEmpty() ||
      styleHint(SH_ScrollBar_Transient, option, widget) || transform.type() > QTransform::TxTranslate ||
      transform.dx() != qRound(transform.dx()) || transform.dy() != qRound(transform.dy()) ||
      painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device()->devicePixelRatio();
  const QString key = ScrollBarKey(*bar, ratio);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    // The groove covers the whole bar, so the picture can be opaque: it then
    // goes to the screen as a copy of its pixels, not blended row by row.
    picture = QPixmap(bar->rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QStyleOptionSlider atOrigin(*bar);
    atOrigin.rect.moveTo(0, 0);
    QPainter picturePainter(&picture);
    QProxyStyle::drawComplexControl(control, &atOrigin, &picturePainter, widget);
    picturePainter.end();
    QPixmapCache::insert(key, picture);
  }
  painter->drawPixmap(bar->rect.topLeft(), picture);
}
