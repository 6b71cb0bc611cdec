#pragma once
// The way back from typed text to the bytes users' files hold: the first byte
// that the first character of a UTF-8 text has in code page 932.
#include <cstdint>
#include <string_view>

// ASCII and half-width katakana are one byte, other characters of the code page
// give their lead byte; a character the code page lacks gives its first UTF-8
// byte. -1 for an empty text.
int32_t FirstCodePageByte(std::string_view utf8);
