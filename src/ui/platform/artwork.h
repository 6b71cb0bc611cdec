#pragma once
// The program's pictures, painted in code so that they are sharp at every
// size: button images, listing markers and the application icon. Sizes are in
// device pixels; a pixmap carries the ratio it was made for.
#include <QIcon>
#include <QPixmap>
#include <vector>

enum class ButtonImage { OpenInstructions, OpenProgram, Reset, Step, Run, Stop };

// 22 up to 96 DPI, 27 below 144, else 33.
int ButtonImageSize(int dpi);
QPixmap PaintButtonImage(ButtonImage image, int size, qreal pixelRatio = 1.0);

// Marker images, by the listing row's marker state.
enum ListingMarker { NoMarker = 0, CurrentRowMarker = 1, BreakpointMarker = 2, CurrentBreakpointMarker = 3 };

// 12 below 97 DPI, 15 below 144, else 18.
int MarkerImageSize(int dpi);
QPixmap PaintMarkerImage(int marker, int size, qreal pixelRatio = 1.0);
// The four markers in marker-state order, for ListControl::SetImageList.
std::vector<QPixmap> MarkerImages(int dpi, qreal pixelRatio = 1.0);

// An integrated-circuit package at 16, 32 and 48 pixels.
QPixmap PaintApplicationIcon(int size);
QIcon ApplicationIcon();
