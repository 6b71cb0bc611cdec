#pragma once
// A dialog runner that plays scripts given in advance: each modal run takes the
// next script, which acts on the dialog as a user would (types, clicks), and
// answers with the dialog's result. Without a script the dialog is cancelled.
#include <QDialog>
#include <deque>
#include <functional>

#include "ui/platform/dialog_runner.h"

class ScriptedDialogRunner : public DialogRunner {
 public:
  using Script = std::function<void(QDialog&)>;

  void Add(Script script) { scripts_.push_back(std::move(script)); }
  bool Empty() const { return scripts_.empty(); }

  int Exec(QDialog& dialog) override {
    ++runs;
    dialog.setResult(QDialog::Rejected);
    if (scripts_.empty()) return QDialog::Rejected;
    const Script script = std::move(scripts_.front());
    scripts_.pop_front();
    script(dialog);
    return dialog.result();
  }

  int runs = 0;

 private:
  std::deque<Script> scripts_;
};
