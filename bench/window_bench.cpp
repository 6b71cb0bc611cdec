// Timings of the main window, run by hand:
//   window_bench            Step with its refresh and repaint, a control step
//                           and a step back with the microprogram window shown,
//                           a control step with every view shown (data-path
//                           window too), Stop of a run paced at 1 Hz,
//                           a window run against the headless run loop on the
//                           same program, and the memory views' refreshes; then
//                           the examples that drive the two panels, with the
//                           panels never shown and then shown.
//   window_bench count ...  One run for callgrind's counts (see CountOneRun).
#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "support/small_programs.h"
#include "ui/platform/fonts.h"
#include "ui/script/scripted_file_dialogs.h"
#include "ui/views/memory_data_window.h"
#include "ui/views/memory_view_group.h"
#include "ui/views/data_path_window.h"
#include "ui/views/microprogram_window.h"
#include "ui/views/watch_list.h"
#include "ui/window/companion_windows.h"
#include "ui/window/control_bar.h"
#include "ui/window/quillon_dlg.h"
#include "ui_window/store_programs.h"

namespace {

QString WriteFile(const QTemporaryDir& dir, const char* name, const char* text) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text);
  return file.fileName();
}

// Lets the window thread idle in its event loop, as it does in use.
void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Spread {
  double median;
  double worst;
};

// Milliseconds per call of `work`, sorted.
template <class Work>
Spread Time(int times, Work work) {
  std::vector<double> ms;
  for (int i = 0; i < times; ++i) {
    QElapsedTimer timer;
    timer.start();
    work(i);
    ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

// Step on a program that writes memory with every instruction but one in a
// hundred, with ten watched rows and the inspector shown; then the refresh of
// all 512 memory rows, each time with every byte changed.
void BenchMemoryViews(CQuillonDlg& window, ScriptedFileDialogs& dialogs, const QTemporaryDir& dir) {
  dialogs.Add(WriteFile(dir, "store.ops", kStoreOps.c_str()));
  dialogs.Add(WriteFile(dir, "store.asm", StoreEveryStepProgram(100).c_str()));
  window.Open().OnOpenInstructionFile();
  window.Open().OnOpenProgram();
  window.Run().OnReset();
  MemoryViewGroup& views = *window.MemoryGroup();
  auto* watch = static_cast<WatchList*>(window.WatchList());
  for (int row = 0; row < 10; ++row) {
    watch->Model()->ChooseComboEntry(row, 0, 1 + 400 + 3 * row);
    views.OnWatchSelection(row, 0);
  }
  window.MemoryList()->SelectRow(404);
  views.OnMemoryListClick();
  CMemoryData& inspector = *window.Companions()->MemoryData();
  Pump(200);

  // The step with the paint of what it changed, as the event loop does it; the
  // step alone; and the step with both windows repainted whole.
  const Spread step = Time(300, [&](int) {
    window.Run().OnStep();
    QCoreApplication::processEvents();
  });
  const Spread stepOnly = Time(300, [&](int) { window.Run().OnStep(); });
  QCoreApplication::processEvents();
  const Spread full = Time(300, [&](int) {
    window.Run().OnStep();
    window.repaint();
    inspector.repaint();
  });
  std::printf("memory views, step + paint of changes: median %.3f ms, worst %.3f ms\n", step.median, step.worst);
  std::printf("memory views, step alone: median %.3f ms, worst %.3f ms\n", stepOnly.median, stepOnly.worst);
  std::printf("memory views, step + whole repaint: median %.3f ms, worst %.3f ms\n", full.median, full.worst);

  CMachine& machine = window.State().Machine();
  const auto changeEveryByte = [&](int round) {
    for (uint8_t& byte : machine.memory) byte = static_cast<uint8_t>(byte + 1 + round % 2);
  };
  const Spread all = Time(100, [&](int round) {
    changeEveryByte(round);
    views.RefreshAllMemoryRows();
    QCoreApplication::processEvents();
  });
  const Spread allOnly = Time(100, [&](int round) {
    changeEveryByte(round);
    views.RefreshAllMemoryRows();
  });
  std::printf("RefreshAllMemoryRows + paint: median %.3f ms, worst %.3f ms\n", all.median, all.worst);
  std::printf("RefreshAllMemoryRows alone: median %.3f ms, worst %.3f ms\n", allOnly.median, allOnly.worst);
}

double ClocksPerSecond(int64_t clocks, int64_t ms) { return ms > 0 ? 1000.0 * static_cast<double>(clocks) / static_cast<double>(ms) : 0; }

// The headless loop from a reset on `clocks` clocks, on a thread of its own as
// the window's run is.
struct HeadlessRun {
  double rate = 0;
  int64_t ms = 0;
};

HeadlessRun RunHeadless(CQuillonDlg& window, int64_t clocks) {
  Session& session = window.State();
  window.Run().OnReset();
  RunOptions options;
  options.maxClocks = clocks;
  RunResult result;
  if (session.BeginRun() != RunStart::Started) return {};
  std::thread([&] { result = session.Run(options); }).join();
  session.EndRun();
  return {ClocksPerSecond(session.Machine().clock.Total(), result.durationMs), result.durationMs};
}

struct Rates {
  double window = 0;
  double headless = 0;
  std::vector<double> ratios;  // each round's window / headless, sorted
};

// The best of a few window runs to the halt against the headless loop on as
// many clocks, rounds alternating; and each round's ratio, as the load of the
// machine changes from one round to the next.
Rates CompareRuns(CQuillonDlg& window, int rounds) {
  Session& session = window.State();
  Rates best;
  for (int round = 0; round < rounds; ++round) {
    window.Run().OnReset();
    window.Run().OnRun();
    while (session.Busy()) Pump(10);
    const int64_t windowClocks = session.Machine().clock.Total();
    const int64_t windowMs = window.Bar()->DurationField()->text().toLongLong();

    const double windowRate = ClocksPerSecond(windowClocks, windowMs);
    const double headlessRate = RunHeadless(window, windowClocks).rate;
    best.window = std::max(best.window, windowRate);
    best.headless = std::max(best.headless, headlessRate);
    if (headlessRate > 0) best.ratios.push_back(100.0 * windowRate / headlessRate);
  }
  std::sort(best.ratios.begin(), best.ratios.end());
  return best;
}

// An example that drives a panel, its word at `label` raised so a run lasts.
struct PanelProgram {
  const char* file;
  const char* label;
};
constexpr PanelProgram kPanelPrograms[] = {{"counter.asm", "delay"}, {"matrix.asm", "frames"}};

void OpenLonger(CQuillonDlg& window, ScriptedFileDialogs& dialogs, const PanelProgram& program,
                uint16_t word = 0xFFFF) {
  dialogs.Add(QStringLiteral(QUILLON_EXAMPLES_DIR "/") + QString::fromUtf8(program.file));
  window.Open().OnOpenProgram();
  Session& session = window.State();
  if (const LabelEntry* label = session.Assembler().labels.Find(program.label)) {
    session.Machine().memory[label->address] = static_cast<uint8_t>(word >> 8);  // high byte first
    session.Machine().memory[label->address + 1] = static_cast<uint8_t>(word);
  }
}

void ShowPanels(CQuillonDlg& window) {
  window.Menu().ledPanel->trigger();
  window.Menu().matrixPanel->trigger();
  QComboBox* row = window.Companions()->LedPanel()->BitRowCombo();
  row->setCurrentIndex(0x1C2);
  emit row->activated(0x1C2);
  Pump(200);
}

// `window_bench count window|headless PROGRAM WORD`: one run of counter.asm or
// matrix.asm, with both panels shown, in the window or the headless loop, its
// word raised to WORD; prints its control steps. For callgrind's counts of the
// run loop alone (bench/panel_instructions_per_step.sh).
int CountOneRun(CQuillonDlg& window, ScriptedFileDialogs& dialogs, const QString& where, const QString& file,
                uint16_t word) {
  const PanelProgram* program = nullptr;
  for (const PanelProgram& candidate : kPanelPrograms) {
    if (file == QString::fromUtf8(candidate.file)) program = &candidate;
  }
  if (program == nullptr || (where != "window" && where != "headless")) {
    std::fprintf(stderr, "usage: window_bench count window|headless counter.asm|matrix.asm WORD\n");
    return 2;
  }
  dialogs.Add(QStringLiteral(QUILLON_EXAMPLES_DIR "/kvt3.ops"));
  window.Open().OnOpenInstructionFile();
  ShowPanels(window);
  OpenLonger(window, dialogs, *program, word);
  Session& session = window.State();
  if (where == "window") {
    window.Run().OnReset();
    window.Run().OnRun();
    while (session.Busy()) Pump(10);
  } else {
    RunHeadless(window, std::numeric_limits<int64_t>::max());
  }
  std::printf("Control steps: %lld\n", static_cast<long long>(session.Machine().clock.Total()));
  return 0;
}

void ComparePanels(CQuillonDlg& window, ScriptedFileDialogs& dialogs, const char* when) {
  for (const PanelProgram& program : kPanelPrograms) {
    OpenLonger(window, dialogs, program);
    const Rates rates = CompareRuns(window, 5);
    std::printf("%s, panels %s: window %.1f M, headless %.1f M control steps/s: window / headless %.1f %%\n",
                program.file, when, rates.window / 1e6, rates.headless / 1e6,
                rates.headless > 0 ? 100.0 * rates.window / rates.headless : 0.0);
    if (!rates.ratios.empty()) {
      std::printf("%s, panels %s: rounds' window / headless min %.1f %%, median %.1f %%, max %.1f %%\n", program.file,
                  when, rates.ratios.front(), rates.ratios[rates.ratios.size() / 2], rates.ratios.back());
    }
  }
}

// A control step with the data-path window and every other view shown, each
// repainted, against the control step with the microprogram window alone
// before and after.
void BenchEveryViewShown(CQuillonDlg& window) {
  MicroprogramWindow& microprogram = *window.Microprogram();
  DataPathWindow& dataPath = *window.DataPath();
  CompanionWindows& companions = *window.Companions();
  std::vector<QWidget*> shown = {&window, &microprogram};
  const auto step = [&window, &shown](int) {
    window.Run().OnStepStage();
    for (QWidget* widget : shown) widget->repaint();
  };
  window.Menu().microprogram->trigger();
  Pump(100);
  const Spread before = Time(200, step);
  window.Menu().dataPath->trigger();
  Pump(100);
  shown = {&window, &microprogram, &dataPath};
  const Spread withDataPath = Time(200, step);
  window.Menu().memoryData->trigger();
  window.Menu().ledPanel->trigger();
  window.Menu().matrixPanel->trigger();
  Pump(200);
  shown = {&window, &microprogram, &dataPath, companions.MemoryData(), companions.LedPanel(), companions.MatrixPanel()};
  const Spread every = Time(200, step);
  shown = {&window, &microprogram};
  dataPath.hide();
  companions.MemoryData()->hide();
  companions.LedPanel()->hide();
  companions.MatrixPanel()->hide();
  Pump(100);
  const Spread after = Time(200, step);
  microprogram.hide();
  std::printf("control step + repaint, microprogram window: median %.3f / %.3f ms, worst %.3f / %.3f ms"
              " (before / after)\n",
              before.median, after.median, before.worst, after.worst);
  std::printf("control step + repaint, microprogram and data-path windows: median %.3f ms, worst %.3f ms\n",
              withDataPath.median, withDataPath.worst);
  std::printf("control step + repaint, every view and the data-path window: median %.3f ms, worst %.3f ms\n",
              every.median, every.worst);
}

// Stop during a run paced at 1 Hz, as the user presses it: until the run's end
// has been handled, 20 tries.
void BenchPacedStop(CQuillonDlg& window) {
  Session& session = window.State();
  window.Menu().speeds[1]->trigger();  // 1 Hz
  std::vector<double> ms;
  for (int i = 0; i < 20; ++i) {
    window.Run().OnReset();
    window.Run().OnRun();
    Pump(30 + 17 * i % 200);
    QElapsedTimer timer;
    timer.start();
    window.Run().OnStop();
    while (session.Busy()) Pump(1);
    ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  window.Menu().speeds[0]->trigger();
  std::sort(ms.begin(), ms.end());
  std::printf("Stop of a run at 1 Hz: median %.3f ms, worst %.3f ms of 20\n", ms[ms.size() / 2], ms.back());
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  QTemporaryDir dir;
  ScriptedFileDialogs dialogs;
  const QString benchOps = WriteFile(dir, "bench.ops", kTestOps);
  const QString benchProgram = WriteFile(dir, "bench.asm", kLoopProgram);
  CQuillonDlg window(&dialogs);
  // A message box would wait for a click that never comes.
  window.Messages().SetPresenter([](QWidget*, BoxKind, const QString&, const QString& text) {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return false;
  });
  window.show();
  Pump(200);
  const QStringList args = app.arguments();
  if (args.size() == 5 && args[1] == "count") {
    return CountOneRun(window, dialogs, args[2], args[3], static_cast<uint16_t>(args[4].toUInt()));
  }
  dialogs.Add(benchOps);
  dialogs.Add(benchProgram);
  window.Open().OnOpenInstructionFile();
  window.Open().OnOpenProgram();
  window.Run().OnReset();

  // Step: the command with every refresh, then the window's repaint.
  std::vector<double> steps;
  for (int i = 0; i < 200; ++i) {
    QElapsedTimer timer;
    timer.start();
    window.Run().OnStep();
    window.repaint();
    steps.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(steps.begin(), steps.end());
  std::printf("step + repaint: median %.3f ms, 95th %.3f ms, max %.3f ms\n", steps[steps.size() / 2],
              steps[steps.size() * 95 / 100], steps.back());

  // A control step and a step back, each with every refresh and the repaint of
  // the main window and the microprogram window.
  MicroprogramWindow& microprogram = *window.Microprogram();
  window.Menu().microprogram->trigger();
  Pump(100);
  const auto withRepaint = [&window, &microprogram](void (RunCommands::*command)()) {
    return [&window, &microprogram, command](int) {
      (window.Run().*command)();
      window.repaint();
      microprogram.repaint();
    };
  };
  const Spread stage = Time(200, withRepaint(&RunCommands::OnStepStage));
  const Spread back = Time(200, withRepaint(&RunCommands::OnBackStage));
  microprogram.hide();
  std::printf("control step + repaint: median %.3f ms, worst %.3f ms\n", stage.median, stage.worst);
  std::printf("stage back + repaint: median %.3f ms, worst %.3f ms\n", back.median, back.worst);

  // Run: the window's run thread for a few seconds, then the headless loop on as
  // many clocks; rounds alternate so that the machine's load hits both alike.
  constexpr int kRunMs = 2000;
  constexpr int kRounds = 3;
  Session& session = window.State();
  double bestWindow = 0;
  double bestHeadless = 0;
  for (int round = 0; round < kRounds; ++round) {
    window.Run().OnReset();
    window.Run().OnRun();
    Pump(kRunMs);
    window.Run().OnStop();
    while (session.Busy()) Pump(10);
    const int64_t windowClocks = session.Machine().clock.Total();
    const int64_t windowMs = window.Bar()->DurationField()->text().toLongLong();

    const HeadlessRun headless = RunHeadless(window, windowClocks);
    const double windowRate = ClocksPerSecond(windowClocks, windowMs);
    bestWindow = std::max(bestWindow, windowRate);
    bestHeadless = std::max(bestHeadless, headless.rate);
    std::printf("round %d: window %.1f M control steps/s (%lld ms), headless %.1f M control steps/s (%lld ms)\n",
                round + 1, windowRate / 1e6, static_cast<long long>(windowMs), headless.rate / 1e6,
                static_cast<long long>(headless.ms));
  }
  std::printf("best: window %.1f M, headless %.1f M control steps/s: window / headless %.1f %%\n", bestWindow / 1e6,
              bestHeadless / 1e6, bestHeadless > 0 ? 100.0 * bestWindow / bestHeadless : 0.0);
  BenchMemoryViews(window, dialogs, dir);

  // The examples that drive the panels: first with both never shown, then shown.
  dialogs.Add(QStringLiteral(QUILLON_EXAMPLES_DIR "/kvt3.ops"));
  window.Open().OnOpenInstructionFile();
  ComparePanels(window, dialogs, "never shown");
  ShowPanels(window);
  ComparePanels(window, dialogs, "shown");

  // Last, as a panel once shown keeps its run hook: the views with the
  // data-path window on the first program again.
  dialogs.Add(benchOps);
  dialogs.Add(benchProgram);
  window.Open().OnOpenInstructionFile();
  window.Open().OnOpenProgram();
  window.Run().OnReset();
  BenchEveryViewShown(window);
  BenchPacedStop(window);
  return 0;
}
