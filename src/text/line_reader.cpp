/*
 * Splits input into bounded lines in two layers: NextChar folds CR LF into one line feed, and
 * ReadLine collects up to a line feed, the size limit or the end. A file needs Rewind before the
 * first read, since that is what opens it.
 */
#include "text/line_reader.h"

#include <filesystem>
#include <system_error>

#include "text/file_paths.h"

bool LineReader::Rewind() {
  pending_ = kNoPending;
  lineNumber_ = 0;
  nextLineNumber_ = 1;
  return RewindInput();
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  // Only a line feed advances the number, so the pieces of an overlong line all report the same
  // one.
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
  if (pending_ != kNoPending) {
    c = pending_;
    pending_ = kNoPending;
  } else {
    c = NextByte();
  }
  if (c != '\r') return c;
  const int following = NextByte();
  if (following == '\n') return '\n';
  // The byte after a lone CR waits for the next call. It may be -1 for the end, which is why
  // kNoPending is -2.
  pending_ = following;
  return c;
}

bool TextLineReader::RewindInput() {
  position_ = 0;
  return true;
}

int TextLineReader::NextByte() {
  if (position_ >= bytes_.size()) return -1;
  return static_cast<unsigned char>(bytes_[position_++]);
}

void FileLineReader::CloseInput() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

bool FileLineReader::RewindInput() {
  CloseInput();
  // A folder opens like a file on some systems and then reads as empty.
  std::error_code error;
  if (std::filesystem::is_directory(PathFromUtf8(path_), error)) return false;
  file_ = OpenFile(path_, "rb");
  return file_ != nullptr;
}

int FileLineReader::NextByte() {
  if (!file_) return -1;
  const int c = std::getc(file_);
  return c == EOF ? -1 : c;
}
