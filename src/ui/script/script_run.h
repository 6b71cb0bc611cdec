#pragma once
// Drives the main window from its command line: opens the files given there,
// then runs the script steps of the test options one after another. A step
// that starts something (a run, a window coming up) waits for it, within a
// time limit. New steps are rows of ScriptCommands(), new windows rows of
// ScriptWindowNames()' table.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ui/script/command_line.h"

class CQuillonDlg;
class QWidget;
class ScriptRun;
class ScriptedFileDialogs;

struct ScriptCommand {
  const char* name;
  int arity;          // its arguments; the last one keeps the rest of the step's text
  const char* usage;  // their names, for messages and --help
  const char* help;
  void (ScriptRun::*run)(const QStringList& arguments);
};

const std::vector<ScriptCommand>& ScriptCommands();
const ScriptCommand* FindScriptCommand(const QString& name);
// The names a WINDOW argument takes.
QStringList ScriptWindowNames();
// The panels' lists an address step chooses in, as "WINDOW LIST".
QStringList ScriptPanelListNames();

class ScriptRun : public QObject {
 public:
  // `dialogs` must be the window's file dialogs: the files are opened by
  // answering the open commands' dialogs with them.
  ScriptRun(CQuillonDlg& window, ScriptedFileDialogs& dialogs, CommandLine line);

  // Once the window is on screen: the files, then the steps.
  void Start();
  bool Finished() const { return finished_; }
  // A step could not do its work; its message went to stderr.
  bool Failed() const { return failed_; }

  // The steps, as ScriptCommands() lists them.
  void Reset(const QStringList& arguments);
  void Step(const QStringList& arguments);
  void StepStage(const QStringList& arguments);
  void Back(const QStringList& arguments);
  void Run(const QStringList& arguments);
  void StartRun(const QStringList& arguments);
  void FinishRun(const QStringList& arguments);
  void SetWord(const QStringList& arguments);
  void ChooseSpeed(const QStringList& arguments);
  void Show(const QStringList& arguments);
  void Screenshot(const QStringList& arguments);
  void ScreenshotAll(const QStringList& arguments);
  void Inspect(const QStringList& arguments);
  void Grab(const QStringList& arguments);
  // The device panels' steps (script_panel_steps.cpp). A print is the LED
  // panel's two digit images (segment bits) and its row, or the dot-matrix
  // panel's 16 columns, as they are drawn now.
  void ChooseAddress(const QStringList& arguments);
  void PrintPanel(const QStringList& arguments);
  void Wait(const QStringList& arguments);
  void Quit(const QStringList& arguments);

 private:
  void OpenFiles();
  void Next();
  // Polls `done` until it holds or `limitMs` have passed, then calls `then`
  // with whether it held. Without `then`: the next step, after a failure
  // message when the time ran out.
  void WaitFor(std::function<bool()> done, int limitMs, std::function<void(bool)> then = nullptr);
  struct Waiting {
    std::function<bool()> done;
    std::function<void(bool)> then;
    int limitMs;
    QElapsedTimer clock;
  };
  void Poll(const std::shared_ptr<Waiting>& waiting);
  void Fail(const QString& message);
  // From the screen when `fromScreen` and it can, else as the widget draws itself.
  void SavePicture(QWidget* widget, const QString& path, bool fromScreen);
  QWidget* WindowNamed(const QString& name);
  // After the windows have painted: `save`, then the next step.
  void AfterSettling(std::function<void()> save);

  CQuillonDlg& window_;
  ScriptedFileDialogs& dialogs_;
  CommandLine line_;
  size_t next_ = 0;
  bool waiting_ = false;
  bool finished_ = false;
  bool failed_ = false;
};
