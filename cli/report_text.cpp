#include "report_text.h"

#include <cstdint>

#include "machine/messages.h"
#include "terminal_output.h"
#include "text/display_text.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendByteEscape(std::string& out, uint8_t byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at `at` and its code point (surrogates
// included, so that they can be named); 0 for bytes that start none.
size_t SequenceAt(std::string_view text, size_t at, uint32_t& code) {
  const auto lead = static_cast<uint8_t>(text[at]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<uint8_t>(text[at + k]);
    if (!IsContinuation(byte)) return 0;
    code = (code << 6) | (byte & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  return overlong || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string ReportName(std::string_view bytes) { return DecodeForDisplay(bytes); }

std::string ShownName(std::string_view bytes) {
  std::string out;
  for (const char c : ReportName(bytes)) {
    if (c == '\n' || c == '\t') {
      AppendByteEscape(out, static_cast<uint8_t>(c));
    } else {
      out += c;
    }
  }
  return EscapeControlBytes(out);
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default:
          if (byte < 0x20) {
            AppendByteEscape(out, byte);
          } else {
            out += c;
          }
      }
      ++i;
      continue;
    }
    uint32_t code = 0;
    const size_t length = SequenceAt(text, i, code);
    if (length == 0) {
      AppendByteEscape(out, byte);
      ++i;
    } else if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) {
      out += FormatText("\\u%04X", static_cast<unsigned>(code));
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

size_t CharacterBoundary(std::string_view text, size_t limit) {
  if (limit >= text.size()) return text.size();
  size_t end = limit;
  // Back to the first byte of the character that the limit falls in; a run of
  // continuation bytes longer than any character is not one, and is cut anywhere.
  while (end > 0 && limit - end < 4 && IsContinuation(static_cast<uint8_t>(text[end]))) --end;
  return IsContinuation(static_cast<uint8_t>(text[end])) ? limit : end;
}

std::string BoundedText(std::string text, size_t limit, size_t leftOutAlready) {
  if (text.size() <= limit && leftOutAlready == 0) return text;
  constexpr size_t kNoteRoom = 80;
  const size_t keep = CharacterBoundary(text, limit > kNoteRoom ? limit - kNoteRoom : 0);
  const size_t leftOut = text.size() - keep + leftOutAlready;
  text.resize(keep);
  return text + FormatText("\n… (%llu more bytes left out)", static_cast<unsigned long long>(leftOut));
}
