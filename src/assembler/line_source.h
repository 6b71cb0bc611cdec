#pragma once
// Where the assembler reads program lines from: a file, reopened for every pass,
// or bytes already in memory (tests, fuzzing). Both share ReadSourceLine.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CLineSource {
 public:
  virtual ~CLineSource() = default;
  // Starts again from the first byte; false when the source cannot be read.
  virtual bool Rewind() = 0;
  virtual void Close() = 0;
  // The next byte (0-255), or -1 at the end.
  virtual int Get() = 0;
  // The byte Get would return next, without taking it.
  virtual int Peek() = 0;
  // What messages call the source (the path for a file); bytes as given.
  virtual const std::string& Name() const = 0;
};

class CFileLineSource : public CLineSource {
 public:
  explicit CFileLineSource(std::string path) : path_(std::move(path)) {}
  CFileLineSource(const CFileLineSource&) = delete;
  CFileLineSource& operator=(const CFileLineSource&) = delete;
  ~CFileLineSource() override { Close(); }

  bool Rewind() override;
  void Close() override;
  int Get() override;
  int Peek() override;
  const std::string& Name() const override { return path_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

class CTextLineSource : public CLineSource {
 public:
  explicit CTextLineSource(std::string bytes, std::string name = "")
      : bytes_(std::move(bytes)), name_(std::move(name)) {}

  bool Rewind() override {
    position_ = 0;
    return true;
  }
  void Close() override { position_ = bytes_.size(); }
  int Get() override { return position_ < bytes_.size() ? static_cast<unsigned char>(bytes_[position_++]) : -1; }
  int Peek() override { return position_ < bytes_.size() ? static_cast<unsigned char>(bytes_[position_]) : -1; }
  const std::string& Name() const override { return name_; }

 private:
  std::string bytes_;
  std::string name_;
  size_t position_ = 0;
};

// Longest piece of a physical line that one read takes; the rest is the next line.
inline constexpr size_t kMaxSourceLineBytes = 1022;

// Reads the next line into `line` without its trailing CR and LF bytes. CR LF counts
// as one line end, as a text-mode read sees it. False at the end when nothing was read.
bool ReadSourceLine(CLineSource& source, std::string& line);
