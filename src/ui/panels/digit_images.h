#pragma once
// The seven-segment digits drawn from the artwork: one image per segment
// pattern, scaled to the screen's digit size.
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>

#include "ui/panels/seven_segment_art.h"

// The small artwork at exactly 96 DPI, the large one at any other.
const SevenSegmentArt& SevenSegmentArtForDpi(int dpi);

// The background with every segment set in `segments` (bit 0 = a ... bit 6 =
// g; bit 7 draws nothing) laid over it, at the artwork's own size.
QImage ComposeDigit(const SevenSegmentArt& art, uint8_t segments);

// The 128 distinct digits at the digit size for `dpi`, in device pixels.
class DigitImages {
 public:
  void Build(int dpi);
  bool Built() const { return !images_[0].isNull(); }
  // The image of a segment pattern 0 to 255; k and k + 128 look the same.
  const QPixmap& For(uint8_t pattern) const { return images_[pattern & 0x7F]; }

 private:
  std::array<QPixmap, 128> images_;
};
