#pragma once
// The three export commands of the menu: the MIF file, the VHDL instruction
// decoder and the memory CSV. Each asks in a dialog built afresh with the
// default values, checks, then writes through the core's writers. None of them
// changes the machine, so all three may be used during a run.
#include "ui/platform/dialog_runner.h"
#include "ui/window/window_parts.h"

struct InstDecodeChoice;

class ExportCommands {
 public:
  explicit ExportCommands(WindowParts& parts);
  ExportCommands(const ExportCommands&) = delete;
  ExportCommands& operator=(const ExportCommands&) = delete;

  // Tests fill the dialogs in through their own runner; null restores the real one.
  void SetDialogRunner(DialogRunner* runner);

  void OnMakeMif();
  void OnGenerateInstDecode();
  // The testbench for the decoder of the same choices.
  void OnGenerateTestbench();
  void OnExportMemory();

 private:
  // The decoder's choices as `Dialog` (the decoder's or the testbench's) asks for
  // them, offering `fileName`; false when the user cancels.
  template <typename Dialog>
  bool AskDecoderChoice(const char* fileName, InstDecodeChoice& choice);

  WindowParts& parts_;
  QtDialogRunner ownRunner_;
  DialogRunner* runner_ = &ownRunner_;
};
