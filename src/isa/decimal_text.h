#pragma once
// Decimal numbers in definition text, read without overflow.
#include <cstdint>
#include <string_view>

// The leading decimal integer of the text: leading white space and one optional sign,
// then digits up to the first non-digit; 0 without digits. Values beyond 32 bits
// saturate at the nearest end of the range.
int32_t ReadLeadingInteger(std::string_view text);

// True when the text is one or more decimal digits and nothing else.
bool IsDigitsOnly(std::string_view text);
