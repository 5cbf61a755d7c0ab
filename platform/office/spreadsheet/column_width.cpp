/*
 * Converts column widths between characters, pixels and file units, using the 7-pixel digit width
 * and 5 pixels of padding.
 */
#include "platform/office/spreadsheet/column_width.h"

#include <cmath>

namespace tabulyx::office::spreadsheet {

int PixelsFromCharacters(double characters) {
  if (characters <= 0) return 0;
  // Below one character the padding shrinks with the width.
  if (characters < 1) return static_cast<int>(std::lround(characters * (kMaxDigitWidth + kCellPadding)));
  // 8.43 characters give lround(59.01) + 5 = 64 pixels.
  return static_cast<int>(std::lround(characters * kMaxDigitWidth)) + kCellPadding;
}

double CharactersFromPixels(int pixels) {
  if (pixels <= 0) return 0;
  // Under 12 pixels, digit and padding shrink together: 6 pixels read as 0.5.
  if (pixels < kMaxDigitWidth + kCellPadding) {
    return std::round(100.0 * pixels / (kMaxDigitWidth + kCellPadding)) / 100;
  }
  // 64 pixels give (64 - 5) / 7, rounded to 8.43.
  return std::round(100.0 * (pixels - kCellPadding) / kMaxDigitWidth) / 100;
}

double FileWidthFromPixels(int pixels) {
  return std::floor(256.0 * pixels / kMaxDigitWidth) / 256;
}

int PixelsFromFileWidth(double width) {
  return static_cast<int>(std::lround(width * kMaxDigitWidth));
}

}  // namespace tabulyx::office::spreadsheet
