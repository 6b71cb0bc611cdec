/*
 * Turns a byte name into a path or an open file; on Windows OpenFile goes through PathFromUtf8.
 */
#include "text/file_paths.h"

#if defined(_WIN32)
#include <cwchar>
#endif

std::filesystem::path PathFromUtf8(const std::string& name) {
#if defined(_WIN32)
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
  return std::filesystem::path(name);
#endif
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
#if defined(_WIN32)
  std::wstring wideMode;
  // A cast per character is enough for ASCII modes such as "rb".
  for (const char* c = mode; *c; ++c) wideMode += static_cast<wchar_t>(*c);
  return _wfopen(PathFromUtf8(name).c_str(), wideMode.c_str());
#else
  return std::fopen(name.c_str(), mode);
#endif
}
