#pragma once
// Runs a modal dialog behind an interface, so that tests can fill in a dialog
// the command has just built and press its buttons instead of a user.
#include <QDialog>

class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  // QDialog::Accepted or QDialog::Rejected.
  virtual int Exec(QDialog& dialog) = 0;
};

class QtDialogRunner : public DialogRunner {
 public:
  int Exec(QDialog& dialog) override { return dialog.exec(); }
};
