#include "export/output_file.h"

#include <random>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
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
  const std::string content = std::move(content_);
  std::string().swap(content_);
#if !defined(_WIN32)
  // Nothing of the old content may change before the new one is sure to fit:
  // the file-size limit is looked at and the space reserved first.
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    return 0;
  }
  const auto size = static_cast<off_t>(content.size());
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      content.size() > static_cast<uint64_t>(limit.rlim_cur)) {
    ::close(fd);
    errno = EFBIG;
    return 0;
  }
  // A file system that reserves nothing ahead (EOPNOTSUPP) is written all the same.
  const int reserved = size > 0 ? posix_fallocate(fd, 0, size) : 0;
  if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
    ::close(fd);
    errno = reserved;
    return 0;
  }
  bool written = true;
  for (size_t done = 0; written && done < content.size();) {
    const ssize_t count = ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<size_t>(count);
  }
  written = written && ::ftruncate(fd, size) == 0;
  const int saved = errno;
  const bool closed = ::close(fd) == 0;
  errno = saved;
  return written && closed ? 1 : 0;
#else
  // The file grows to the new size first, which fails on a full disk before a
  // byte of the old content changes.
  int fd = -1;
  if (_wsopen_s(&fd, target_.c_str(), _O_WRONLY | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) {
    return 0;
  }
  const auto size = static_cast<long long>(content.size());
  bool written = _filelengthi64(fd) >= size || _chsize_s(fd, size) == 0;
  written = written && _lseeki64(fd, 0, SEEK_SET) == 0;
  for (size_t done = 0; written && done < content.size();) {
    const size_t chunk = std::min<size_t>(content.size() - done, 1u << 30);
    const int count = _write(fd, content.data() + done, static_cast<unsigned>(chunk));
    written = count > 0;
    if (written) done += static_cast<size_t>(count);
  }
  written = written && _chsize_s(fd, size) == 0;
  return _close(fd) == 0 && written ? 1 : 0;
#endif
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
