#pragma once
// Line-by-line reading of instruction definition text, the same from a file or from memory.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// Reads lines the way a 1023-byte fgets buffer does: at most 1022 bytes at a time, so the
// rest of a longer line comes back as the next line. CR LF counts as one line feed, and
// every trailing CR and LF is removed from the line returned.
class LineReader {
 public:
  static constexpr size_t kMaxLineBytes = 1022;

  virtual ~LineReader() = default;

  // False at the end of the input, when nothing more could be read.
  bool ReadLine(std::string& line);
  // Line of the input (from 1) on which the last line read starts.
  int32_t LineNumber() const { return lineNumber_; }

 protected:
  // The next byte of the input, or -1 at its end.
  virtual int NextByte() = 0;

 private:
  int NextChar();

  int pending_ = -2;  // byte read ahead after a CR; -2 when none
  int32_t lineNumber_ = 0;
  int32_t nextLineNumber_ = 1;
};

class TextLineReader : public LineReader {
 public:
  explicit TextLineReader(std::string_view bytes) : bytes_(bytes) {}

 protected:
  int NextByte() override;

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

class FileLineReader : public LineReader {
 public:
  // The path is UTF-8.
  explicit FileLineReader(const std::string& path);
  bool IsOpen() const { return file_.is_open(); }

 protected:
  int NextByte() override;

 private:
  std::ifstream file_;
};
