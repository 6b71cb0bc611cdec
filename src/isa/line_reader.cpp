/*
 * Cuts a byte source into lines. ReadLine draws characters from NextChar, which folds CR LF into
 * one line feed and draws bytes from the NextByte of the memory or file reader.
 */
#include "isa/line_reader.h"

#include <filesystem>

#include "text/file_paths.h"

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  // Taken before reading; the count grows only at a line feed, so all pieces of an overlong line
  // share one number.
  lineNumber_ = nextLineNumber_;
  bool readAny = false;
  while (line.size() < kMaxLineBytes) {
    const int c = NextChar();
    if (c < 0) break;
    readAny = true;
    line.push_back(static_cast<char>(c));
    if (c == '\n') {
      ++nextLineNumber_;
      break;
    }
  }
  if (!readAny) return false;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return true;
}

int LineReader::NextChar() {
  int c;
  if (pending_ != -2) {
    c = pending_;
    pending_ = -2;
  } else {
    c = NextByte();
  }
  if (c != '\r') return c;
  const int following = NextByte();
  if (following == '\n') return '\n';
  // This may be -1 for the end of input, which is why -2 marks an empty slot.
  pending_ = following;
  return c;
}

int TextLineReader::NextByte() {
  if (position_ >= bytes_.size()) return -1;
  // The cast keeps byte 0xFF from turning into -1, the end mark.
  return static_cast<unsigned char>(bytes_[position_++]);
}

FileLineReader::FileLineReader(const std::string& path) {
  // A folder opens like a file on some systems and then reads as empty: it is no file.
  std::error_code error;
  if (std::filesystem::is_directory(PathFromUtf8(path), error)) return;
  file_.open(PathFromUtf8(path), std::ios::binary);
}

int FileLineReader::NextByte() {
  const auto c = file_.rdbuf()->sbumpc();
  if (c == std::char_traits<char>::eof()) return -1;
  return static_cast<int>(c);
}
