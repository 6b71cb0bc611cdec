#pragma once
// An output file that replaces its target only once it is complete.
//
// The bytes go to a temporary file beside the target; Commit renames it over the
// target. A writer that stops early (or an object destroyed before Commit) leaves
// any earlier file of that name untouched. Failures are reported to the user with
// the file's name, so a file that could not be written never looks written.
//
// A symbolic link is followed: the file it points to is replaced (a dangling
// link gets its file) and the link stays. The replacement keeps the old file's
// permission bits, and its owner and group where the process may set them. A
// file with more than one hard link is overwritten in place instead, once the
// whole content is in memory, so that its names stay one file; that write is
// not atomic.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates the temporary file for `fileName` (UTF-8): 1, or 0 after an error box.
  int32_t Open(const std::string& fileName);
  void Write(std::string_view bytes);
  // Flushes, closes and renames over the target: 1, or 0 after an error box.
  int32_t Commit();

 private:
  void Discard();
  void ReportFailure() const;

  int32_t CommitInPlace();
  int32_t CommitByRename();

  std::string fileName_;
  std::filesystem::path target_;  // the file itself, after any symbolic links
  std::filesystem::path temporary_;
  std::ofstream stream_;
  bool inPlace_ = false;
  bool open_ = false;
  std::string content_;  // in place: everything written, until the commit
};

// Writes `bytes` to `fileName` through a OutputFile: 1, or 0 after an error box.
int32_t WriteWholeFile(const std::string& fileName, std::string_view bytes);
