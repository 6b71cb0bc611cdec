#pragma once
// File helpers for export tests: a directory of its own per test, whole-file I/O.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    do {
      path = base / ("quillon-export-" + std::to_string(seed()) + std::to_string(seed()));
    } while (!std::filesystem::create_directory(path));
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }

  std::string File(const std::string& name) const { return (path / name).string(); }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::filesystem::path path;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A text-mode file's bytes with LF line ends: on a CR LF platform every LF must
// follow a CR, which is then dropped.
inline std::string WithoutPlatformLineEnds(const std::string& bytes) {
#if defined(_WIN32)
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += "<bare LF>";
    text += bytes[i];
  }
  return text;
#else
  return bytes;
#endif
}
