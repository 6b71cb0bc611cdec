#pragma once
// Sizes of the panels' LED cells and pictures by the screen's resolution, in
// device pixels. Everything scales from the 96 DPI design: an 11-pixel LED in
// a 13-pixel cell, a 5-pixel frame margin, a 32 x 44 digit.

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct LedCells {
  int diameter = 0;  // of one round LED
  int cell = 0;      // width and height of its cell
  int margin = 0;    // between a frame and the cells inside it

  static constexpr LedCells ForDpi(int dpi) {
    const int diameter = 11 * dpi / 96;
    return {diameter, diameter + 2, 5 * dpi / 96};
  }
  constexpr PixelSize Cells(int columns, int rows) const { return {columns * cell, rows * cell}; }
  constexpr PixelSize Framed(int columns, int rows) const {
    return {columns * cell + 2 * margin, rows * cell + 2 * margin};
  }
};

// A seven-segment digit on the screen: the artwork's 32 x 44 design scaled.
constexpr PixelSize DigitSizeForDpi(int dpi) { return {32 * dpi / 96, 44 * dpi / 96}; }
