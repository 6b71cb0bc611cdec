#pragma once
// The test path of the real binary: opens the files named by QUILLON_TEST_OPS
// and QUILLON_TEST_ASM, resets and runs to the end, saves a screenshot to
// QUILLON_TEST_SCREENSHOT and quits. Only the smoke test sets these variables.
#include <QString>
#include <memory>

#include "ui/window/scripted_file_dialogs.h"

class CQuillonDlg;

class SmokeRun {
 public:
  // Nothing unless QUILLON_TEST_OPS is set.
  static std::unique_ptr<SmokeRun> FromEnvironment();

  FileDialogProvider* Dialogs() { return &dialogs_; }
  void Start(CQuillonDlg& window);

 private:
  void WaitForRunEnd(CQuillonDlg& window, int ticksLeft);
  void Finish(CQuillonDlg& window);

  ScriptedFileDialogs dialogs_;
  QString screenshot_;
};
