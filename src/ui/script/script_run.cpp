/*
 * Plays the command line's files and script steps on the main window, driving it through its own
 * commands and menu actions. Start waits for the window to be on screen, opens the files, and then
 * Next takes one step at a time from the list. Everything runs on the window's event loop without
 * blocking it: a step that needs time calls WaitFor, which polls a condition and goes on from
 * there, while the other steps let Next queue the following one. A failure is printed and
 * remembered but does not stop the script, and Quit turns it into the exit code.
 */
#include "ui/script/script_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "ui/platform/list_control.h"
#include "ui/script/scripted_file_dialogs.h"
#include "ui/views/memory_data_window.h"
#include "ui/views/memory_view_group.h"
#include "ui/views/data_path_window.h"
#include "ui/views/microprogram_window.h"
#include "ui/window/companion_windows.h"
#include "ui/window/quillon_dlg.h"
#include "ui/window/run_speed.h"
#include "ui/window/status_row.h"
#include "ui/window/window_texts.h"

namespace {

// The pause between two looks at a condition. A wait therefore ends up to about this much late,
// and its first look comes after one pause, not at once.
constexpr int kPollMs = 20;
constexpr int kRunLimitMs = 5'000;
constexpr int kShowLimitMs = 5'000;
constexpr int kMaxWaitMs = 60'000;
// Time for a window to paint what the last step changed.
constexpr int kSettleMs = 300;

// Maps a script's window name to the widget and to the way of showing it. Both functions take the
// main window, so the shared table keeps no pointer to a particular one.
struct ScriptWindow {
  const char* name;
  QWidget* (*find)(CQuillonDlg& window);
  void (*show)(CQuillonDlg& window);  // as the user would bring it up
};

// The companion windows are shown by triggering their menu actions, so whatever is connected to
// the action runs as well. A disabled action does nothing when triggered, and the Show step then
// times out.
const std::vector<ScriptWindow>& Windows() {
  static const std::vector<ScriptWindow> windows = {
      {"main", [](CQuillonDlg& w) -> QWidget* { return &w; },
       [](CQuillonDlg& w) {
         w.show();
         w.raise();
       }},
      {"led", [](CQuillonDlg& w) -> QWidget* { return w.Companions()->LedPanel(); },
       [](CQuillonDlg& w) { w.Menu().ledPanel->trigger(); }},
      {"matrix", [](CQuillonDlg& w) -> QWidget* { return w.Companions()->MatrixPanel(); },
       [](CQuillonDlg& w) { w.Menu().matrixPanel->trigger(); }},
      {"memory", [](CQuillonDlg& w) -> QWidget* { return w.Companions()->MemoryData(); },
       [](CQuillonDlg& w) { w.Menu().memoryData->trigger(); }},
      {"microprogram", [](CQuillonDlg& w) -> QWidget* { return w.Microprogram(); },
       [](CQuillonDlg& w) { w.Menu().microprogram->trigger(); }},
      {"datapath", [](CQuillonDlg& w) -> QWidget* { return w.DataPath(); },
       [](CQuillonDlg& w) { w.Menu().dataPath->trigger(); }},
  };
  return windows;
}

const ScriptWindow* FindWindow(const QString& name) {
  for (const ScriptWindow& window : Windows()) {
    if (name == QLatin1String(window.name)) return &window;
  }
  return nullptr;
}

// A widget is visible as soon as it has been told to show, but its native window is exposed only
// once the window system displays it. Without the second test a picture could be taken before
// anything is there. The handle is null until the native window exists.
bool OnScreen(const QWidget* widget) {
  return widget->isVisible() && widget->windowHandle() != nullptr && widget->windowHandle()->isExposed();
}

}  // namespace

// The one table behind parsing, running and help; its order is the order of the help text. Each
// function may index its arguments up to the arity given here without checking, because both
// ParseScriptStep and Next compare the count first. A changed arity therefore has to go with a
// change in the function.
const std::vector<ScriptCommand>& ScriptCommands() {
  static const std::vector<ScriptCommand> commands = {
      {"reset", 0, "", "press Reset", &ScriptRun::Reset},
      {"step", 0, "", "press Step", &ScriptRun::Step},
      {"stage", 0, "", "one control step (1ステージ実行)", &ScriptRun::StepStage},
      {"back", 1, "instruction|stage", "go back one instruction or one stage", &ScriptRun::Back},
      {"run", 0, "", "press Run and wait for the run's end (Stop after 5 s)", &ScriptRun::Run},
      {"start", 0, "", "press Run; the next steps go on during the run", &ScriptRun::StartRun},
      {"finish", 0, "", "wait for the run's end (Stop after 5 s)", &ScriptRun::FinishRun},
      {"word", 2, "LABEL VALUE", "set the word at a program label, high byte first as dw writes it",
       &ScriptRun::SetWord},
      {"speed", 1, "HZ", "choose the run speed as its menu item does (0 for full speed)",
       &ScriptRun::ChooseSpeed},
      {"show", 1, "WINDOW", "show a window as its menu item does", &ScriptRun::Show},
      {"screenshot", 2, "WINDOW PATH", "save a picture of a shown window as PNG", &ScriptRun::Screenshot},
      {"screenshot-all", 1, "PATH", "save a picture of the main window and the shown companion windows as PNG",
       &ScriptRun::ScreenshotAll},
      {"grab", 2, "WINDOW PATH", "save a picture of a shown window as PNG at once, as it draws itself now",
       &ScriptRun::Grab},
      {"inspect", 1, "ADDRESS", "click the memory-list row of ADDRESS (0-511): the inspector shows it",
       &ScriptRun::Inspect},
      {"address", 3, "WINDOW LIST HEX", "choose an address in a panel's list as the user would",
       &ScriptRun::ChooseAddress},
      {"print", 1, "WINDOW", "print what a panel shows as WINDOW: BYTES, in hexadecimal", &ScriptRun::PrintPanel},
      {"wait", 1, "MS", "let MS milliseconds pass (at most 60000)", &ScriptRun::Wait},
      {"quit", 0, "", "print the status line as status:TEXT and close", &ScriptRun::Quit},
  };
  return commands;
}

const ScriptCommand* FindScriptCommand(const QString& name) {
  for (const ScriptCommand& command : ScriptCommands()) {
    if (name == QLatin1String(command.name)) return &command;
  }
  return nullptr;
}

QStringList ScriptWindowNames() {
  QStringList names;
  for (const ScriptWindow& window : Windows()) names << QString::fromUtf8(window.name);
  return names;
}

ScriptRun::ScriptRun(CQuillonDlg& window, ScriptedFileDialogs& dialogs, CommandLine line)
    : window_(window), dialogs_(dialogs), line_(std::move(line)) {}

void ScriptRun::Start() {
  // The result is ignored: if the window is not exposed within the limit, the files are opened and
  // the steps run all the same.
  WaitFor([this] { return OnScreen(&window_); }, kShowLimitMs, [this](bool) {
    OpenFiles();
    Next();
  });
}

// Each path is handed to the dialogs before the open command runs, since the command asks for a
// file and receives that path as the answer. The instruction file goes first, as the program is
// assembled with its instruction set.
void ScriptRun::OpenFiles() {
  // A load says nothing of an instruction file it cannot open: a missing one
  // is refused here, with a box, and the program is not assembled without its
  // instruction set. A missing program gets the assembler's own message.
  const auto existing = [this](const QString& path) {
    if (QFileInfo(path).isFile()) return true;
    Fail(QStringLiteral("no such file: %1").arg(path));
    return false;
  };
  if (line_.instructionFile.isEmpty() && !line_.programFile.isEmpty()) {
    window_.Messages().Show(BoxKind::Error, QString::fromUtf8(window_text::kOpenInstructionsFirst));
    return;
  }
  if (line_.instructionFile.isEmpty()) return;
  if (!existing(line_.instructionFile)) {
    window_.Messages().Show(BoxKind::Error,
                            QString::fromUtf8(window_text::kInstructionFileMissing).arg(line_.instructionFile));
    return;
  }
  // Absolute, so that the next dialog starts in the file's folder.
  dialogs_.Add(QFileInfo(line_.instructionFile).absoluteFilePath());
  window_.Open().OnOpenInstructionFile();
  if (line_.programFile.isEmpty()) return;
  // Called for its report alone: a missing program marks the script as failed, yet the open
  // command still runs.
  existing(line_.programFile);
  dialogs_.Add(QFileInfo(line_.programFile).absoluteFilePath());
  window_.Open().OnOpenProgram();
}

// Runs one step and arranges for the following one. A step that called WaitFor has set waiting_,
// and its continuation calls Next later; otherwise the next step is queued here. Queuing for both
// cases would run two chains of steps at once.
void ScriptRun::Next() {
  if (finished_) return;
  if (next_ >= line_.steps.size()) {
    // The window stays open after the last step, unless that step was quit.
    finished_ = true;
    return;
  }
  const ScriptStep& step = line_.steps[next_++];
  const ScriptCommand* command = FindScriptCommand(step.command);
  // Cleared before the step runs, because the previous one may have left it set.
  waiting_ = false;
  if (command != nullptr && step.arguments.size() == command->arity) {
    (this->*command->run)(step.arguments);
  } else {
    Fail(QStringLiteral("not a script step: %1").arg(step.command));
  }
  // Goes through the event loop instead of calling itself, so pending events are handled between
  // two steps and a long script does not deepen the stack. Nothing is queued while the step has
  // not returned, for example while it shows a modal box.
  if (!waiting_ && !finished_) QTimer::singleShot(0, this, [this] { Next(); });
}

// Returns at once; what has to happen after the wait belongs in `then`. A caller passing its own
// `then` must call Next in it or start another wait, or the script stands still. Without one, a
// timeout is reported and the script goes on.
void ScriptRun::WaitFor(std::function<bool()> done, int limitMs, std::function<void(bool)> then) {
  waiting_ = true;
  if (!then) {
    then = [this](bool met) {
      if (!met) Fail(QStringLiteral("a script step timed out"));
      Next();
    };
  }
  QElapsedTimer clock;
  clock.start();
  // Shared, because each poll hands the same condition, clock and continuation to the next timer.
  Poll(std::make_shared<Waiting>(Waiting{std::move(done), std::move(then), limitMs, clock}));
}

void ScriptRun::Poll(const std::shared_ptr<Waiting>& waiting) {
  // With this object as the context, a pending poll is dropped when the ScriptRun is destroyed.
  QTimer::singleShot(kPollMs, this, [this, waiting] {
    const bool met = waiting->done();
    // The condition is tested before the clock, so one that comes true just at the limit still
    // counts as met.
    if (met || waiting->clock.elapsed() >= waiting->limitMs) {
      waiting->then(met);
      return;
    }
    Poll(waiting);
  });
}

void ScriptRun::Fail(const QString& message) {
  // Stays set for the rest of the script; Quit reads it for the exit code.
  failed_ = true;
  std::fprintf(stderr, "quillon: %s\n", qPrintable(message));
}

// Reports an unknown name itself, so callers just return on nullptr.
QWidget* ScriptRun::WindowNamed(const QString& name) {
  const ScriptWindow* window = FindWindow(name);
  if (window == nullptr) {
    Fail(QStringLiteral("unknown window: %1 (one of %2)").arg(name, ScriptWindowNames().join(QStringLiteral(", "))));
    return nullptr;
  }
  return window->find(window_);
}

void ScriptRun::Reset(const QStringList&) { window_.Run().OnReset(); }

void ScriptRun::Step(const QStringList&) { window_.Run().OnStep(); }

void ScriptRun::StepStage(const QStringList&) { window_.Run().OnStepStage(); }

void ScriptRun::Back(const QStringList& arguments) {
  if (arguments[0] == QStringLiteral("instruction")) {
    window_.Run().OnBackInstruction();
  } else if (arguments[0] == QStringLiteral("stage")) {
    window_.Run().OnBackStage();
  } else {
    Fail(QStringLiteral("back needs instruction or stage: %1").arg(arguments[0]));
  }
}

void ScriptRun::Run(const QStringList& arguments) {
  StartRun(arguments);
  FinishRun(arguments);
}

void ScriptRun::StartRun(const QStringList&) { window_.Run().OnRun(); }

// Gives the run 5 s, then presses Stop and waits up to 5 s more. Having to stop it is no failure;
// the script fails only if the run is still busy after the second wait.
void ScriptRun::FinishRun(const QStringList&) {
  const auto ended = [this] { return !window_.State().Busy(); };
  WaitFor(ended, kRunLimitMs, [this, ended](bool met) {
    if (met) {
      Next();
      return;
    }
    window_.Run().OnStop();
    WaitFor(ended, kRunLimitMs);
  });
}

void ScriptRun::SetWord(const QStringList& arguments) {
  Session& session = window_.State();
  // Checked before the labels and the memory are touched.
  if (session.Busy()) {
    Fail(QStringLiteral("word cannot change memory during a run"));
    return;
  }
  const LabelEntry* label = session.Assembler().labels.Find(arguments[0].toStdString());
  // A word takes two bytes, so the address after the label must lie in memory too: a label on the
  // last byte is refused.
  if (!session.Assembled() || label == nullptr || label->address < 0 || label->address + 1 >= kMemorySize) {
    Fail(QStringLiteral("no word at a label %1 of an assembled program").arg(arguments[0]));
    return;
  }
  bool ok = false;
  // Base 0 goes by the prefix: "0x10" is 16, "16" is 16, and "010" is octal and gives 8.
  const int value = arguments[1].toInt(&ok, 0);
  if (!ok || value < 0 || value > 0xFFFF) {
    Fail(QStringLiteral("word needs a value from 0 to 65535: %1").arg(arguments[1]));
    return;
  }
  uint8_t* memory = session.Machine().memory;
  // For 0x1234 the label's byte becomes 0x12 and the next one 0x34; the second cast keeps the low
  // eight bits.
  memory[label->address] = static_cast<uint8_t>(value >> 8);
  memory[label->address + 1] = static_cast<uint8_t>(value);
}

void ScriptRun::ChooseSpeed(const QStringList& arguments) {
  if (window_.State().Busy()) {
    Fail(QStringLiteral("speed cannot change during a run"));
    return;
  }
  bool ok = false;
  const double hz = arguments[0].toDouble(&ok);
  QStringList rates;
  for (size_t i = 0; i < kRunSpeeds.size(); ++i) {
    // An exact comparison, so only a listed rate is accepted and not the nearest one. The menu's
    // actions are taken to stand in the same order as kRunSpeeds, since one index serves both.
    if (ok && kRunSpeeds[i].hz == hz) {
      window_.Menu().speeds[i]->trigger();
      return;
    }
    // Collected on the way for the message below, which is reached only after every rate has been
    // passed, so it names them all.
    rates << QString::number(kRunSpeeds[i].hz, 'f', 0);
  }
  Fail(QStringLiteral("speed needs one of %1: %2").arg(rates.join(QStringLiteral(", ")), arguments[0]));
}

void ScriptRun::Show(const QStringList& arguments) {
  QWidget* widget = WindowNamed(arguments[0]);
  if (widget == nullptr) return;
  // The name was found just above, so the lookup cannot give nullptr here.
  FindWindow(arguments[0])->show(window_);
  WaitFor([widget] { return OnScreen(widget); }, kShowLimitMs);
}

// Runs `save` after 300 ms, during which the event loop goes on and windows can repaint. The limit
// of 600 ms only bounds the wait, and `save` runs either way. It comes before Next, so that no
// later step changes the picture.
void ScriptRun::AfterSettling(std::function<void()> save) {
  QElapsedTimer settled;
  settled.start();
  WaitFor([settled] { return settled.elapsed() >= kSettleMs; }, kSettleMs * 2, [this, save](bool) {
    save();
    Next();
  });
}

void ScriptRun::Screenshot(const QStringList& arguments) {
  QWidget* widget = WindowNamed(arguments[0]);
  if (widget == nullptr) return;
  const QString path = arguments[1];
  AfterSettling([this, widget, path] { SavePicture(widget, path, true); });
}

void ScriptRun::ScreenshotAll(const QStringList& arguments) {
  const QString path = arguments[0];
  AfterSettling([this, path] {
    // The part of the screen the shown windows cover, as they stand there.
    QRect area;
    for (const ScriptWindow& window : Windows()) {
      const QWidget* widget = window.find(window_);
      // Uniting with the empty start rectangle gives the other one. A main window of 800 by 600 at
      // 0,0 and a panel of 200 by 300 at 800,0 make an area of 1000 by 600. Frames are included,
      // and so is whatever lies between the windows.
      if (OnScreen(widget)) area = area.united(widget->frameGeometry());
    }
    QScreen* screen = window_.screen();
    if (area.isEmpty() || screen == nullptr) {
      Fail(QStringLiteral("no window on screen for %1").arg(path));
      return;
    }
    // Window 0 stands for the whole screen, so windows that overlap appear as they do there.
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.isNull() || !picture.save(path, "PNG")) Fail(QStringLiteral("cannot save %1").arg(path));
  });
}

void ScriptRun::Inspect(const QStringList& arguments) {
  bool ok = false;
  // Decimal, unlike the hexadecimal address of the address step: "10" is row 10.
  const int address = arguments[0].toInt(&ok);
  ListControl* list = window_.MemoryList();
  if (!ok || address < 0 || address >= list->RowCount()) {
    Fail(QStringLiteral("inspect needs an address from 0 to 511: %1").arg(arguments[0]));
    return;
  }
  // The row is selected before the click handler is called, so the handler finds it as the current
  // selection.
  list->SelectRow(address);
  list->scrollTo(list->Model()->index(address, 0), QAbstractItemView::PositionAtCenter);
  window_.MemoryGroup()->OnMemoryListClick();
  QWidget* inspector = WindowNamed(QStringLiteral("memory"));
  // The next step waits until the inspector is on screen, so a screenshot may follow directly.
  WaitFor([inspector] { return OnScreen(inspector); }, kShowLimitMs);
}

void ScriptRun::Grab(const QStringList& arguments) {
  // Skips the settling time and the screen, so the picture shows the widget's state at this
  // moment, during a run too.
  if (QWidget* widget = WindowNamed(arguments[0])) SavePicture(widget, arguments[1], false);
}

void ScriptRun::SavePicture(QWidget* widget, const QString& path, bool fromScreen) {
  // Tested here and not just when the step starts, because the window may have been closed while
  // it settled.
  if (!OnScreen(widget)) {
    Fail(QStringLiteral("cannot take a picture of a window that is not shown: %1").arg(path));
    return;
  }
  QScreen* screen = fromScreen ? widget->screen() : nullptr;
  const QPixmap shot = screen ? screen->grabWindow(widget->winId()) : QPixmap();
  // The screen may give no picture, as some platforms do not let a program read it; the widget
  // then draws itself into one, without its frame.
  const QPixmap picture = shot.isNull() ? widget->grab() : shot;
  if (!picture.save(path, "PNG")) Fail(QStringLiteral("cannot save %1").arg(path));
}

void ScriptRun::Wait(const QStringList& arguments) {
  bool ok = false;
  const int ms = arguments[0].toInt(&ok);
  if (!ok || ms < 0 || ms > kMaxWaitMs) {
    Fail(QStringLiteral("wait needs milliseconds from 0 to %1: %2").arg(kMaxWaitMs).arg(arguments[0]));
    return;
  }
  QElapsedTimer clock;
  clock.start();
  // The limit lies 200 ms past the requested time: "wait 1000" ends at the first poll after 1000
  // ms, well before 1200.
  WaitFor([clock, ms] { return clock.elapsed() >= ms; }, ms + kPollMs * 10);
}

void ScriptRun::Quit(const QStringList&) {
  // Read before the window closes, and flushed so that a test reading a pipe gets the line.
  std::printf("status:%s\n", qPrintable(window_.Status()->StatusField()->text()));
  std::fflush(stdout);
  // Keeps Next from queuing or running another step, so steps listed after quit are not run.
  finished_ = true;
  window_.close();
  // The code is given explicitly, because the quit that follows the closing of the last window
  // would report 0 even after a failed step.
  QCoreApplication::exit(failed_ ? 1 : 0);
}
