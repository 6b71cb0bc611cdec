#pragma once
// The commands that load files: an instruction definition file and an
// assembly program, each from its dialog, both again from the names opened
// before (reload), or from files dropped on the window. None acts during a run.
#include <QStringList>
#include <string>
#include <vector>

#include "assembler/breakpoint_carry.h"
#include "ui/window/file_change_watch.h"
#include "ui/window/window_parts.h"

class OpenCommands {
 public:
  explicit OpenCommands(WindowParts& parts);

  void OnOpenInstructionFile();
  void OnOpenProgram();
  // Reads the named instruction file again and, when it loads, assembles the
  // named program again, as the two commands above would without their
  // dialogs. Breakpoints stay on the lines whose text is unchanged.
  void OnReload();
  // Instruction files first, then programs, each as its command opens it; a
  // failed instruction load stops there. Other files are refused by name.
  void OpenDropped(const QStringList& paths);

 private:
  // The commands' steps after their dialogs; true when the file loaded, or
  // when all passes of the assembly succeeded.
  bool OpenInstructionFile(const std::string& path);
  bool OpenProgram(const std::string& path);
  // The listing's breakpoint lines with their marks, when it shows the named program.
  std::vector<ListingLine> ListedBreakpoints() const;

  WindowParts& parts_;
  FileChangeWatch watch_;
  std::string instructionPath_;
  std::string instructionName_;
  std::string programPath_;
  std::string programName_;
  // The program the listing shows and its lines that can hold a breakpoint.
  std::string listedPath_;
  std::vector<ListingLine> listedLines_;
  // Breakpoints a reload could not place: its instruction file emptied the
  // listing and the program then failed to assemble. The next reload of the
  // same program places them.
  std::string carriedPath_;
  std::vector<ListingLine> carriedLines_;
};
