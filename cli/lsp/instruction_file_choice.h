#pragma once
// Which instruction file a program is checked against: the one the setting
// names; else the only .ops file in the program's folder, on disk or open in
// the editor; else the .ops file opened last in the editor.
#include <string>
#include <vector>

struct OpenInstructionFile {
  std::string path;
  unsigned long long openedOrder = 0;  // larger: opened later
};

// `setting` may be relative: to `root` when given, else to the program's folder.
// Empty when there is no choice.
std::string ChooseInstructionFile(const std::string& programPath, const std::string& setting,
                                  const std::string& root, const std::vector<OpenInstructionFile>& open);

// The path in one spelling, so that two names of one file compare equal.
std::string NormalPath(const std::string& path);

// True for a path ending in ".ops" (any letter case).
bool HasExtension(const std::string& path, const char* lowerExtension);
