#pragma once
// File names as the program carries them: bytes, UTF-8 wherever the program
// made them itself (the command line on Windows, dialogs). On Linux and macOS
// the bytes go to the system unchanged; on Windows they are read as UTF-8 and
// opened by their UTF-16 name, so a Japanese name opens whatever the code page.
#include <cstdio>
#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& name);

// std::fopen for such a name.
std::FILE* OpenFile(const std::string& name, const char* mode);
