/*
 * Reads resolution and pixel ratio from a widget's screen, falling back to the primary screen and,
 * without any screen, to 96 and 1.0.
 */
#include "ui/platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

const QScreen* ScreenOf(const QWidget* widget) {
  if (widget && widget->screen()) return widget->screen();
  return QGuiApplication::primaryScreen();
}

}  // namespace

int ScreenDpi(const QWidget* widget) {
  const QScreen* screen = ScreenOf(widget);
  if (!screen) return 96;
  // 96 logical DPI at a ratio of 1.5 gives 144.
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY() * screen->devicePixelRatio()));
}

qreal ScreenPixelRatio(const QWidget* widget) {
  const QScreen* screen = ScreenOf(widget);
  return screen ? screen->devicePixelRatio() : 1.0;
}
