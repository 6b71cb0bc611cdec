#pragma once
// Running GHDL on files in a test's directory.
#include <cstdlib>
#include <string>

#include "file_support.h"

inline bool HaveGhdl() { return std::system("ghdl --version > /dev/null 2>&1") == 0; }

// Runs `command` in `dir`; its output goes to `log`. The exit status, 0 for success.
inline int RunIn(const TempDir& dir, const std::string& command, std::string& log) {
  const std::string logFile = dir.File("ghdl.log");
  const int status = std::system(("cd '" + dir.path.string() + "' && " + command + " > ghdl.log 2>&1").c_str());
  log = ReadBytes(logFile);
  return status;
}
