/*
 * Composes the digits once per segment pattern, so that showing one later is a lookup. Build picks
 * the artwork, ComposeDigit lays the masks of the lit segments over the background, and a result
 * of another size is scaled before it becomes a pixmap. Pixmaps need a running QApplication, so
 * Build must wait for one.
 */
#include "ui/panels/digit_images.h"

#include "devices/panel_geometry.h"

namespace {

constexpr QRgb kLitSegment = qRgb(255, 115, 115);

// Row y counted from the top; the artwork stores the bottom row first.
const uint8_t* Row(const SevenSegmentArt& art, const uint8_t* image, int y) {
  return image + static_cast<size_t>(art.height - 1 - y) * static_cast<size_t>(art.width);
}

}  // namespace

const SevenSegmentArt& SevenSegmentArtForDpi(int dpi) {
  return dpi == 96 ? kSmallSevenSegmentArt : kLargeSevenSegmentArt;
}

QImage ComposeDigit(const SevenSegmentArt& art, uint8_t segments) {
  QImage image(art.width, art.height, QImage::Format_RGB32);
  for (int y = 0; y < art.height; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* background = Row(art, art.background, y);
    for (int x = 0; x < art.width; ++x) out[x] = qRgb(background[x], 0, 0);
    // From g down to a, as the masks were designed to overlap.
    for (int segment = 6; segment >= 0; --segment) {
      // Pattern 0x06 has bits 1 and 2 set: c is laid down first, then b.
      if ((segments & (1 << segment)) == 0) continue;
      const uint8_t* mask = Row(art, art.segments[segment], y);
      for (int x = 0; x < art.width; ++x) {
        // A zero leaves the pixel as it is; any other value replaces it without blending, so where
        // masks overlap the segment drawn last wins.
        if (mask[x] == 0) continue;
        out[x] = mask[x] == 255 ? kLitSegment : qRgb(mask[x], 0, 0);
      }
    }
  }
  return image;
}

void DigitImages::Build(int dpi) {
  const SevenSegmentArt& art = SevenSegmentArtForDpi(dpi);
  const PixelSize size = DigitSizeForDpi(dpi);
  for (int pattern = 0; pattern < 128; ++pattern) {
    QImage digit = ComposeDigit(art, static_cast<uint8_t>(pattern));
    if (digit.width() != size.width || digit.height() != size.height) {
      digit = digit.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    images_[pattern] = QPixmap::fromImage(digit);
  }
}
