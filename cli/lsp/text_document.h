#pragma once
// A document as the editor holds it: its text, its lines as the editor counts
// them, and the conversion between the editor's positions (UTF-16 or UTF-8
// code units) and byte columns. Positions past a line or past the document are
// clamped, never refused: editors send stale positions while the user types.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class PositionEncoding { Utf16, Utf8 };

class TextDocument {
 public:
  TextDocument() : TextDocument(std::string()) {}
  explicit TextDocument(std::string text);

  const std::string& Text() const { return text_; }
  size_t LineCount() const { return starts_.size(); }
  // The line without its LF and a CR before it; empty past the end.
  std::string_view Line(size_t line) const;
  // The byte column of an editor column, at most the line's length.
  size_t ByteColumn(size_t line, uint32_t character, PositionEncoding encoding) const;
  // The editor column of a byte column.
  uint32_t Character(size_t line, size_t byteColumn, PositionEncoding encoding) const;

 private:
  std::string text_;
  std::vector<size_t> starts_;  // byte offset of every line's first byte
};

// Code units of one UTF-8 sequence starting with `lead` in the encoding; a stray
// byte counts as one.
uint32_t CodeUnits(unsigned char lead, PositionEncoding encoding);

// file:///path%20name -> /path name (C:/... on Windows); empty for other schemes.
std::string PathFromFileUri(std::string_view uri);
std::string FileUriFromPath(std::string_view path);
