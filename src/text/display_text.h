#pragma once
// The one place where bytes from users' files become text for display.
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// Valid UTF-8 is returned unchanged; anything else is read as Shift-JIS
// (code page 932) and returned as UTF-8. Bytes with no character become U+FFFD.
std::string DecodeForDisplay(std::string_view bytes);
