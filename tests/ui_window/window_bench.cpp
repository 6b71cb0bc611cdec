// Timings of the main window, run by hand:
//   window_bench            Step with its refresh and repaint, and a window run
//                           against the headless run loop on the same program.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/platform/fonts.h"
#include "ui/window/control_bar.h"
#include "ui/window/quillon_dlg.h"
#include "ui/window/scripted_file_dialogs.h"
#include "window_files.h"

namespace {

// Hooks that do nothing and report no breakpoint at any address, so the headless run pays only for
// the calls themselves.
class NoHooks : public RunHooks {
 public:
  void AfterInstruction() override {}
  bool HasBreakpoint(int32_t) override { return false; }
};

// Returns the full path, or an empty string if the file can't be opened. The QFile destructor
// flushes and closes the file on return, so the text is on disk before the window reads it.
QString WriteFile(const QTemporaryDir& dir, const char* name, const char* text) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(text);
  return file.fileName();
}

// Keeps the event loop turning for at least ms milliseconds, so that timers, repaints and queued
// signals are handled while main waits.
void Pump(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A duration of 0 gives 0 instead of a division by zero; 3000000 clocks in 1500 ms give 2000000.
double ClocksPerSecond(int64_t clocks, int64_t ms) { return ms > 0 ? 1000.0 * static_cast<double>(clocks) / static_cast<double>(ms) : 0; }

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when constructed. A platform
  // already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  QTemporaryDir dir;
  ScriptedFileDialogs dialogs;
  // Queued in the order of the two open commands below: instruction file first, then program.
  dialogs.Add(WriteFile(dir, "bench.ops", kTestOps));
  dialogs.Add(WriteFile(dir, "bench.asm", kLoopProgram));
  CQuillonDlg window(&dialogs);
  window.show();
  Pump(200);
  window.Open().OnOpenInstructionFile();
  window.Open().OnOpenProgram();
  window.Run().OnReset();

  // Step: the command with every refresh, then the window's repaint.
  std::vector<double> steps;
  for (int i = 0; i < 200; ++i) {
    QElapsedTimer timer;
    timer.start();
    window.Run().OnStep();
    // repaint() draws at once, where update() would only queue the paint and leave it out of the
    // timing.
    window.repaint();
    steps.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(steps.begin(), steps.end());
  // With 200 sorted samples the median is index 100 and the 95th percentile index 190.
  std::printf("step + repaint: median %.3f ms, 95th %.3f ms, max %.3f ms\n", steps[steps.size() / 2],
              steps[steps.size() * 95 / 100], steps.back());

  // Run: the window's run thread for a few seconds, against the headless loop.
  constexpr int kRunMs = 3000;
  WindowState& state = window.State();
  window.Run().OnReset();
  window.Run().OnRun();
  Pump(kRunMs);
  window.Run().OnStop();
  while (state.busy) Pump(10);
  // Read only after busy has dropped, and copied before the next OnReset, because the headless run
  // counts on the same machine clock.
  const int64_t windowClocks = state.machine.clock.Total();
  const int64_t windowMs = window.Bar()->DurationField()->text().toLongLong();

  window.Run().OnReset();
  NoHooks hooks;
  RunOptions options;
  // Gives the headless loop the window run's clock count as its limit, so both cover about the
  // same amount of work.
  options.maxClocks = windowClocks;
  state.runController.SetRunFlag();
  const RunResult headless = state.runController.Run(hooks, options);
  const int64_t headlessClocks = state.machine.clock.Total();

  const double windowRate = ClocksPerSecond(windowClocks, windowMs);
  const double headlessRate = ClocksPerSecond(headlessClocks, headless.durationMs);
  std::printf("window run: %lld clocks in %lld ms = %.1f M control steps/s\n", static_cast<long long>(windowClocks),
              static_cast<long long>(windowMs), windowRate / 1e6);
  std::printf("headless loop: %lld clocks in %lld ms = %.1f M control steps/s\n",
              static_cast<long long>(headlessClocks), static_cast<long long>(headless.durationMs),
              headlessRate / 1e6);
  std::printf("window / headless: %.1f %%\n", headlessRate > 0 ? 100.0 * windowRate / headlessRate : 0.0);
  return 0;
}
