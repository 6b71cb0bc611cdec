#include "export/output_file.h"

#include <random>
#include <system_error>

#include "machine/messages.h"
#include "text/display_text.h"
#include "text/file_paths.h"

namespace {

// A name beside the target that no other file uses yet.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path directory = target.parent_path();
  std::error_code error;
  for (;;) {
    std::filesystem::path candidate = target.filename();
    candidate += FormatText(".%016llx.tmp", static_cast<unsigned long long>(random()));
    candidate = directory / candidate;
    if (!std::filesystem::exists(candidate, error)) {
      return candidate;
    }
  }
}

// An existing target must be a file we may write; renaming would otherwise
// replace a protected file.
bool TargetIsWritable(const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return true;
  }
  if (error || !std::filesystem::is_regular_file(status)) {
    return false;
  }
  std::fstream probe(target, std::ios::in | std::ios::out | std::ios::binary);
  return probe.is_open();
}

}  // namespace

COutputFile::~COutputFile() { Discard(); }

int32_t COutputFile::Open(const std::string& fileName) {
  Discard();
  fileName_ = fileName;
  target_ = PathFromUtf8(fileName);
  if (fileName.empty() || !target_.has_filename() || !TargetIsWritable(target_)) {
    ReportFailure();
    return 0;
  }
  temporary_ = TemporaryBeside(target_);
  stream_.open(temporary_, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) {
    temporary_.clear();
    ReportFailure();
    return 0;
  }
  return 1;
}

void COutputFile::Write(std::string_view bytes) {
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int32_t COutputFile::Commit() {
  if (!stream_.is_open()) {
    return 0;
  }
  stream_.close();
  std::error_code error;
  if (!stream_.fail()) {
    if (std::filesystem::exists(target_, error)) {
      const auto permissions = std::filesystem::status(target_, error).permissions();
      std::filesystem::permissions(temporary_, permissions, error);
    }
    error.clear();
    std::filesystem::rename(temporary_, target_, error);
    if (!error) {
      temporary_.clear();
      return 1;
    }
  }
  Discard();
  ReportFailure();
  return 0;
}

void COutputFile::Discard() {
  if (stream_.is_open()) {
    stream_.close();
  }
  if (!temporary_.empty()) {
    std::error_code error;
    std::filesystem::remove(temporary_, error);
    temporary_.clear();
  }
}

void COutputFile::ReportFailure() const {
  ShowErrorMessage(FormatText("ファイル %s を作成できませんでした", DecodeForDisplay(fileName_).c_str()));
}

int32_t WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  COutputFile file;
  if (!file.Open(fileName)) {
    return 0;
  }
  file.Write(bytes);
  return file.Commit();
}
