#pragma once
// The two commands that load files: an instruction definition file and an
// assembly program. Neither acts during a run.
#include <string>

#include "ui/window/window_parts.h"

class OpenCommands {
 public:
  explicit OpenCommands(WindowParts& parts) : parts_(parts) {}

  void OnOpenInstructionFile();
  void OnOpenProgram();

  const std::string& InstructionFilePath() const { return instructionPath_; }
  const std::string& ProgramPath() const { return programPath_; }

 private:
  WindowParts& parts_;
  std::string instructionPath_;
  std::string instructionName_;
  std::string programPath_;
  std::string programName_;
};
