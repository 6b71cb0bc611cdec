/*
 * Parses the trimmed text digit by digit, giving no value for an empty text, a lone sign, a
 * non-digit or a number out of range.
 */
#include "ui/dialogs/integer_field.h"

#include <limits>

std::optional<int32_t> ReadIntegerField(const QString& text) {
  const QString trimmed = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) negative = trimmed[i++] == u'-';
  if (i == trimmed.size()) return std::nullopt;
  // One past the largest magnitude, so that the most negative value still fits.
  const int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
  int64_t magnitude = 0;
  for (; i < trimmed.size(); ++i) {
    const char16_t c = trimmed[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    magnitude = magnitude * 10 + (c - u'0');
    // Tested after each digit, so the 64-bit magnitude cannot overflow however long the text is:
    // -2147483648 passes, 2147483648 does not.
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}
