/*
 * Picks the instruction file for a program by path text alone, apart from one folder listing.
 * Paths become UTF-8 strings with forward slashes and are compared as text, so the program and the
 * open files should be passed in the spelling NormalPath gives. The choice falls from the setting
 * to a sole candidate in the folder and then to the file opened last. A file named by the setting
 * is returned without testing that it exists.
 */
#include "lsp/instruction_file_choice.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "text/ascii.h"
#include "text/file_paths.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

std::string FolderOf(const std::string& path) { return Utf8(PathFromUtf8(path).parent_path()); }

}  // namespace

std::string NormalPath(const std::string& path) { return Utf8(PathFromUtf8(path).lexically_normal()); }

bool HasExtension(const std::string& path, const char* lowerExtension) {
  const std::string_view extension(lowerExtension);
  if (path.size() < extension.size()) return false;
  return StartsWithIgnoringCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}

std::string ChooseInstructionFile(const std::string& programPath, const std::string& setting,
                                  const std::string& root, const std::vector<OpenInstructionFile>& open) {
  const std::string folder = FolderOf(programPath);
  if (!setting.empty()) {
    const fs::path named = PathFromUtf8(setting);
    if (named.is_absolute()) return Utf8(named.lexically_normal());
    return Utf8((PathFromUtf8(root.empty() ? folder : root) / named).lexically_normal());
  }

  // A program that is no file yet has no folder.
  if (!folder.empty()) {
    // A set, so a file that is both on disk and open in the editor counts once; both sources must
    // therefore give it the same spelling.
    std::set<std::string> inFolder;
    std::error_code error;
    for (fs::directory_iterator it(PathFromUtf8(folder), error), end; !error && it != end; it.increment(error)) {
      const std::string path = Utf8(it->path().lexically_normal());
      if (HasExtension(path, ".ops") && it->is_regular_file(error)) inFolder.insert(path);
    }
    for (const OpenInstructionFile& file : open) {
      if (FolderOf(file.path) == folder) inFolder.insert(NormalPath(file.path));
    }
    // With two or more candidates none is preferred here, and the file opened last decides, even
    // one from another folder.
    if (inFolder.size() == 1) return *inFolder.begin();
  }

  const OpenInstructionFile* latest = nullptr;
  for (const OpenInstructionFile& file : open) {
    if (latest == nullptr || file.openedOrder > latest->openedOrder) latest = &file;
  }
  return latest != nullptr ? latest->path : std::string();
}
