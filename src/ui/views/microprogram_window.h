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

class ListControl;
class Session;
struct MicroprogramRows;

class MicroprogramWindow : public QDialog {
 public:
  enum Command { Step = 0, StepStage, BackInstruction, BackStage, CommandCount };
  enum Column { RunMark = 0, Stage, MicroOp, Condition, ColumnCount };

  explicit MicroprogramWindow(QWidget* owner);

  // Window thread, never during a run.
  void Refresh(const Session& session);
  void ShowRows(const MicroprogramRows& rows);
  // Shows the window (again) and brings it to the front.
  void Present();
  // Busy: the buttons are off, as the main window's are.
  void SetBusy(bool busy);

  QPushButton* ButtonAt(Command command) const { return buttons_[command]; }
  ListControl* Stages() const { return stages_; }
  QLabel* Header() const { return header_; }

  // Called with true when the window is shown and false when it is hidden.
  std::function<void(bool)> visibilityChanged;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QLabel* header_;
  ListControl* stages_;
  std::array<QPushButton*, CommandCount> buttons_{};
};
