#pragma once
// The screen resolution the windows size their images and columns by.
#include <QtGlobal>

class QWidget;

// Vertical resolution in device pixels per inch (logical DPI × device pixel
// ratio), so that images chosen by it are sharp on scaled screens too. Taken
// from the widget's screen, or the primary screen without one.
int ScreenDpi(const QWidget* widget = nullptr);

// Device pixels per logical pixel of the same screen: an image of n device
// pixels covers n / ratio logical pixels.
qreal ScreenPixelRatio(const QWidget* widget = nullptr);
