#pragma once
// The line end of the MIF and CSV files: the platform's own, CR LF on Windows
// and LF elsewhere. Writers take it as a parameter so either form can be
// produced, and tested, on any platform.
#include <string>
#include <string_view>

enum class LineEnd { Lf, CrLf };

#if defined(_WIN32)
inline constexpr LineEnd kPlatformLineEnd = LineEnd::CrLf;
#else
inline constexpr LineEnd kPlatformLineEnd = LineEnd::Lf;
#endif

// `text` with every "\n" written as `lineEnd`.
inline std::string WithLineEnds(std::string_view text, LineEnd lineEnd) {
  if (lineEnd == LineEnd::Lf) return std::string(text);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
