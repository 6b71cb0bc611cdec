#include "export/output_file.h"

#include <random>
#include <system_error>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// The file that writing `path` would change: symbolic links followed, relative
// ones from the folder of the link. False for a loop of links.
bool FollowLinks(std::filesystem::path path, std::filesystem::path& file) {
  constexpr int kMaxLinks = 40;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
      file = path;
      return true;
    }
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) return false;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return false;
}

bool HasOtherNames(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t links = std::filesystem::hard_link_count(file, error);
  return !error && links > 1;
}

// The replacement takes over the old file's owner, group and permission bits.
// Owner and group only where allowed (else the group alone, else neither); the
// set-id bits only with both. The mode comes last, as a change of owner may clear them.
void KeepAttributes(const std::filesystem::path& from, const std::filesystem::path& to) {
#if !defined(_WIN32)
  struct stat old {};
  if (::stat(from.c_str(), &old) != 0) return;
  const bool owned = ::chown(to.c_str(), old.st_uid, old.st_gid) == 0;
  if (!owned && ::chown(to.c_str(), static_cast<uid_t>(-1), old.st_gid) != 0) {
    // The group is not ours to give either: the file keeps the process's.
  }
  ::chmod(to.c_str(), old.st_mode & (owned ? 07777 : 00777));
#else
  std::error_code error;
  std::filesystem::permissions(to, std::filesystem::status(from, error).permissions(), error);
#endif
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

OutputFile::~OutputFile() { Discard(); }

int32_t OutputFile::Open(const std::string& fileName) {
  Discard();
  fileName_ = fileName;
  const std::filesystem::path named = PathFromUtf8(fileName);
  if (fileName.empty() || !named.has_filename() || !FollowLinks(named, target_) || !target_.has_filename() ||
      !TargetIsWritable(target_)) {
    ReportFailure();
    return 0;
  }
  inPlace_ = HasOtherNames(target_);
  if (inPlace_) {
    content_.clear();
    open_ = true;
    return 1;
  }
  temporary_ = TemporaryBeside(target_);
  stream_.open(temporary_, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) {
    temporary_.clear();
    ReportFailure();
    return 0;
  }
  open_ = true;
  return 1;
}

void OutputFile::Write(std::string_view bytes) {
  if (inPlace_) {
    content_.append(bytes);
  } else {
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

int32_t OutputFile::Commit() {
  if (!open_) {
    return 0;
  }
  open_ = false;
  const int32_t done = inPlace_ ? CommitInPlace() : CommitByRename();
  if (!done) {
    Discard();
    ReportFailure();
  }
  return done;
}

int32_t OutputFile::CommitInPlace() {
  std::ofstream file(target_, std::ios::out | std::ios::binary | std::ios::trunc);
  file.write(content_.data(), static_cast<std::streamsize>(content_.size()));
  file.close();
  std::string().swap(content_);
  return file.fail() ? 0 : 1;
}

int32_t OutputFile::CommitByRename() {
  stream_.close();
  if (stream_.fail()) {
    return 0;
  }
  std::error_code error;
  if (std::filesystem::exists(target_, error)) {
    KeepAttributes(target_, temporary_);
  }
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    return 0;
  }
  temporary_.clear();
  return 1;
}

void OutputFile::Discard() {
  open_ = false;
  std::string().swap(content_);
  if (stream_.is_open()) {
    stream_.close();
  }
  if (!temporary_.empty()) {
    std::error_code error;
    std::filesystem::remove(temporary_, error);
    temporary_.clear();
  }
}

void OutputFile::ReportFailure() const {
  ShowErrorMessage(FormatText("ファイル %s を作成できませんでした", DecodeForDisplay(fileName_).c_str()));
}

int32_t WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  OutputFile file;
  if (!file.Open(fileName)) {
    return 0;
  }
  file.Write(bytes);
  return file.Commit();
}
