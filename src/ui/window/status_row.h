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

  QLabel* StatusField() const { return status_; }
  QLabel* InstructionFileField() const { return instructionFile_; }
  QLabel* ProgramField() const { return program_; }

 private:
  QLabel* status_;
  QLabel* instructionFile_;
  QLabel* program_;
};
