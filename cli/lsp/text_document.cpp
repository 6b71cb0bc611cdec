/*
 * Indexes a text by line and converts between editor columns and byte columns, and between file
 * URIs and paths. The constructor records where each line starts; Line cuts a line out by those
 * offsets, and ByteColumn and Character walk it one UTF-8 sequence at a time, so both count alike.
 */
#include "lsp/text_document.h"

#include <algorithm>

namespace {

size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

TextDocument::TextDocument(std::string text) : text_(std::move(text)) {
  // There is at least one line, even in an empty text. "a\nb\n" gives the starts 0, 2 and 4: three
  // lines, the last one empty.
  starts_.push_back(0);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n') starts_.push_back(i + 1);
  }
}

std::string_view TextDocument::Line(size_t line) const {
  if (line >= starts_.size()) return {};
  const size_t start = starts_[line];
  size_t end = line + 1 < starts_.size() ? starts_[line + 1] - 1 : text_.size();
  if (end > start && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(start, end - start);
}

uint32_t CodeUnits(unsigned char lead, PositionEncoding encoding) {
  if (encoding == PositionEncoding::Utf8) return static_cast<uint32_t>(SequenceLength(lead));
  // UTF-16 needs a surrogate pair, two units, just for characters that take four bytes in UTF-8.
  return SequenceLength(lead) == 4 ? 2 : 1;
}

size_t TextDocument::ByteColumn(size_t line, uint32_t character, PositionEncoding encoding) const {
  const std::string_view text = Line(line);
  size_t byte = 0;
  uint32_t units = 0;
  while (byte < text.size() && units < character) {
    const auto lead = static_cast<unsigned char>(text[byte]);
    units += CodeUnits(lead, encoding);
    // A column inside a character rounds up to its end: before a four-byte character, UTF-16
    // column 1 gives byte 4, as column 2 does. The min keeps a sequence cut off by the line's end
    // from passing it.
    byte = std::min(text.size(), byte + SequenceLength(lead));
  }
  return byte;
}

uint32_t TextDocument::Character(size_t line, size_t byteColumn, PositionEncoding encoding) const {
  const std::string_view text = Line(line);
  const size_t end = std::min(byteColumn, text.size());
  uint32_t units = 0;
  for (size_t byte = 0; byte < end; byte += SequenceLength(static_cast<unsigned char>(text[byte]))) {
    units += CodeUnits(static_cast<unsigned char>(text[byte]), encoding);
  }
  return units;
}

std::string PathFromFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!uri.starts_with(kScheme)) return {};
  std::string_view rest = uri.substr(kScheme.size());
  // A host part other than localhost names another machine.
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return {};
  rest = rest.substr(slash);
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    // A percent sign without two hex digits after it is kept as it stands. "%20" becomes 2 * 16 +
    // 0 = 32, a blank.
    if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0) {
      path.push_back(static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2])));
      i += 2;
    } else {
      path.push_back(rest[i]);
    }
  }
#if defined(_WIN32)
  // /C:/folder -> C:/folder
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
#endif
  return path;
}

std::string FileUriFromPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
#if defined(_WIN32)
  if (!path.empty() && path[0] != '/') uri.push_back('/');
#endif
  for (const char c : path) {
    // The unsigned value matters for bytes from 0x80 up: a negative char would index outside kHex.
    // Byte 0xC3 becomes "%C3".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
    if (plain) {
      uri.push_back(c);
#if defined(_WIN32)
    } else if (c == '\\') {
      uri.push_back('/');
#endif
    } else {
      uri.push_back('%');
      uri.push_back(kHex[byte >> 4]);
      uri.push_back(kHex[byte & 15]);
    }
  }
  return uri;
}
