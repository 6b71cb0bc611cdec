#pragma once
// The bottom row of the main window: the status line and the names of the
// loaded instruction definition file and program.
#include <QLabel>
#include <QWidget>

class DialogUnits;

class StatusRow : public QWidget {
 public:
  // The row's band in the main window's dialog units.
  static constexpr QRect kUnitsRect{0, 334, 494, 12};

  StatusRow(const DialogUnits& units, QWidget* parent);

  void ShowStatus(const QString& text) { status_->setText(text); }
  // Names arrive as bytes from the file system and are shown decoded.
  void ShowInstructionFileName(const std::string& name);
  void ShowProgramName(const std::string& name);
  void ShowInstructionFileNotLoaded();
  void ShowProgramNotLoaded();
  // The file behind a shown name changed on disk: the name is followed by a
  // notice until a name is shown again. Nothing for a field without a name.
  void MarkInstructionFileChanged() { MarkChanged(instructionFile_, instructionState_); }
  void MarkProgramChanged() { MarkChanged(program_, programState_); }

  QLabel* StatusField() const { return status_; }
  QLabel* InstructionFileField() const { return instructionFile_; }
  QLabel* ProgramField() const { return program_; }

 private:
  enum class NameState { None, Named, Changed };
  static void ShowName(QLabel* field, NameState& state, const std::string& name);
  static void MarkChanged(QLabel* field, NameState& state);

  QLabel* status_;
  QLabel* instructionFile_;
  QLabel* program_;
  NameState instructionState_ = NameState::None;
  NameState programState_ = NameState::None;
};
