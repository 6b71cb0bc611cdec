#pragma once
// An output file that replaces its target only once it is complete.
//
// The bytes go to a temporary file beside the target; Commit renames it over the
// target. A writer that stops early (or an object destroyed before Commit) leaves
// any earlier file of that name untouched. Failures are reported to the user with
// the file's name, so a file that could not be written never looks written.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class COutputFile {
 public:
  COutputFile() = default;
  COutputFile(const COutputFile&) = delete;
  COutputFile& operator=(const COutputFile&) = delete;
  ~COutputFile();

  // Creates the temporary file for `fileName` (UTF-8): 1, or 0 after an error box.
  int32_t Open(const std::string& fileName);
  void Write(std::string_view bytes);
  // Flushes, closes and renames over the target: 1, or 0 after an error box.
  int32_t Commit();

 private:
  void Discard();
  void ReportFailure() const;

  std::string fileName_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::ofstream stream_;
};

// Writes `bytes` to `fileName` through a COutputFile: 1, or 0 after an error box.
int32_t WriteWholeFile(const std::string& fileName, std::string_view bytes);
