#pragma once
// The companion window "マイクロプログラム": the current instruction's stages
// with their micro-operations, the stage that runs next highlighted, the stages
// run marked, each condition shown as holding or not, and buttons for the four
// stepping commands.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "ui/platform/companion_dialog.h"

class ListControl;
class Session;
struct MicroprogramRows;

class MicroprogramWindow : public CompanionDialog {
 public:
  enum Command { Step = 0, StepStage, BackInstruction, BackStage, CommandCount };
  enum Column { RunMark = 0, Stage, MicroOp, Condition, ColumnCount };

  explicit MicroprogramWindow(QWidget* owner);

  // Window thread, never during a run.
  void Refresh(const Session& session);
  void ShowRows(const MicroprogramRows& rows);
  // Busy: the buttons are off, as the main window's are.
  void SetBusy(bool busy);

  QPushButton* ButtonAt(Command command) const { return buttons_[command]; }
  ListControl* Stages() const { return stages_; }
  QLabel* Header() const { return header_; }

 private:
  QLabel* header_;
  ListControl* stages_;
  std::array<QPushButton*, CommandCount> buttons_{};
};
