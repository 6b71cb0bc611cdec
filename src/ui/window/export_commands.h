#pragma once
// The three export commands of the menu: the MIF file, the VHDL instruction
// decoder and the memory CSV. Each asks in a dialog built afresh with the
// default values, checks, then writes through the core's writers. None of them
// changes the machine, so all three may be used during a run.
#include <memory>
#include <string>

#include "ui/platform/dialog_runner.h"
#include "ui/window/window_parts.h"

class QString;

class ExportCommands {
 public:
  explicit ExportCommands(WindowParts& parts);
  ExportCommands(const ExportCommands&) = delete;
  ExportCommands& operator=(const ExportCommands&) = delete;

  // Tests fill the dialogs in through their own runner; null restores the real one.
  void SetDialogRunner(DialogRunner* runner);

  void OnMakeMif();
  void OnGenerateInstDecode();
  void OnExportMemory();

 private:
  WindowParts& parts_;
  QtDialogRunner ownRunner_;
  DialogRunner* runner_ = &ownRunner_;
};

// The typed name as a UTF-8 path made absolute against the current directory,
// so that a message about it names the file the user will look for. An empty
// name stays empty for the commands' own check.
std::string ResolveOutputName(const QString& typed);
