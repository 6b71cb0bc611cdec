/*
 * Reads program bytes through C stdio and cuts them into lines. Rewind has to succeed before Get
 * or Peek can yield bytes; with no file open both return -1, which ReadSourceLine takes as the
 * end.
 */
#include "assembler/line_source.h"

#include <filesystem>
#include <system_error>

#include "text/file_paths.h"

bool CFileLineSource::Rewind() {
  Close();
  // A folder opens like a file on some systems and then reads as empty: it is no file.
  std::error_code error;
  if (std::filesystem::is_directory(PathFromUtf8(path_), error)) return false;
  file_ = OpenFile(path_, "rb");
  return file_ != nullptr;
}

void CFileLineSource::Close() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

int CFileLineSource::Get() { return file_ ? std::getc(file_) : -1; }

int CFileLineSource::Peek() {
  if (!file_) return -1;
  const int c = std::getc(file_);
  if (c != EOF) std::ungetc(c, file_);
  return c;
}

bool ReadSourceLine(CLineSource& source, std::string& line) {
  line.clear();
  bool readAny = false;
  while (line.size() < kMaxSourceLineBytes) {
    int c = source.Get();
    if (c < 0) break;
    readAny = true;
    // A CR LF pair is stored as one LF, so it takes one byte of the limit.
    if (c == '\r' && source.Peek() == '\n') c = source.Get();
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // A blank line leaves `line` empty too; only this result tells it from the end.
  return readAny;
}
