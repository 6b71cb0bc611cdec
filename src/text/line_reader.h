#pragma once
// Line-by-line reading of the text the program takes in (instruction definitions,
// programs), the same from a file as from bytes in memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

// A line read is at most kMaxLineBytes bytes: the rest of a longer line comes back
// as the next line, and counts as a line of its own. CR LF is one line end, and
// every trailing CR and LF is removed from the line returned. The input can be
// read again from its first byte (Rewind), as the assembler's passes do.
class LineReader {
 public:
  static constexpr size_t kMaxLineBytes = 1022;

  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  virtual ~LineReader() = default;

  // Starts again from the first byte; false when the input cannot be read.
  bool Rewind();
  // Lets go of the input; reads then find its end until the next Rewind.
  void Close() {
    pending_ = kNoPending;
    CloseInput();
  }
  // What messages call the input: the path of a file, bytes as given.
  virtual const std::string& Name() const = 0;

  // False at the end of the input, when nothing more could be read.
  bool ReadLine(std::string& line);
  // Line of the input (from 1) on which the last line read starts.
  int32_t LineNumber() const { return lineNumber_; }

 protected:
  virtual bool RewindInput() = 0;
  virtual void CloseInput() = 0;
  // The next byte of the input, or -1 at its end.
  virtual int NextByte() = 0;

 private:
  int NextChar();

  static constexpr int kNoPending = -2;
  int pending_ = kNoPending;  // byte read ahead after a CR
  int32_t lineNumber_ = 0;
  int32_t nextLineNumber_ = 1;
};

// Bytes in memory (tests, fuzzing, text handed over by a caller); always readable.
class TextLineReader final : public LineReader {
 public:
  explicit TextLineReader(std::string bytes, std::string name = "")
      : bytes_(std::move(bytes)), name_(std::move(name)) {}

  const std::string& Name() const override { return name_; }

 protected:
  bool RewindInput() override;
  void CloseInput() override { position_ = bytes_.size(); }
  int NextByte() override;

 private:
  std::string bytes_;
  std::string name_;
  size_t position_ = 0;
};

// A file, opened on the first Rewind and reopened on every later one. The path is
// bytes, UTF-8 where the program made it (see text/file_paths.h). A folder is no
// file: it never opens.
class FileLineReader final : public LineReader {
 public:
  explicit FileLineReader(std::string path) : path_(std::move(path)) {}
  ~FileLineReader() override { Close(); }

  const std::string& Name() const override { return path_; }

 protected:
  bool RewindInput() override;
  void CloseInput() override;
  int NextByte() override;

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};
