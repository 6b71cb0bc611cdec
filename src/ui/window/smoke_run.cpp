/*
 * Plays one unattended session in the real window. Paths from the environment are queued as
 * answers for the file dialogs, then timer callbacks issue the open, reset and run commands, poll
 * for the end of the run, and finally print the status line, save the picture and close the
 * window. The event loop keeps running between the callbacks. They capture this object, so it must
 * outlive them.
 */
#include "ui/window/smoke_run.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "ui/window/quillon_dlg.h"
#include "ui/window/status_row.h"

namespace {

constexpr int kPollMs = 50;
constexpr int kRunLimitMs = 5'000;

}  // namespace

std::unique_ptr<SmokeRun> SmokeRun::FromEnvironment() {
  const QString ops = qEnvironmentVariable("QUILLON_TEST_OPS");
  if (ops.isEmpty()) return nullptr;
  auto smoke = std::make_unique<SmokeRun>();
  smoke->dialogs_.Add(ops);
  const QString program = qEnvironmentVariable("QUILLON_TEST_ASM");
  if (!program.isEmpty()) smoke->dialogs_.Add(program);
  smoke->screenshot_ = qEnvironmentVariable("QUILLON_TEST_SCREENSHOT");
  return smoke;
}

void SmokeRun::Start(CQuillonDlg& window) {
  // After the window has been shown and painted.
  QTimer::singleShot(500, &window, [this, &window] {
    // Queued paths are handed out in the order they were added, so the instruction file has to be
    // opened before the program.
    window.Open().OnOpenInstructionFile();
    window.Open().OnOpenProgram();
    window.Run().OnReset();
    window.Run().OnRun();
    // 5000 / 50 gives 100 polls, about five seconds before the run is stopped.
    WaitForRunEnd(window, kRunLimitMs / kPollMs);
  });
}

void SmokeRun::WaitForRunEnd(CQuillonDlg& window, int ticksLeft) {
  if (window.State().Busy() && ticksLeft > 0) {
    QTimer::singleShot(kPollMs, &window, [this, &window, ticksLeft] { WaitForRunEnd(window, ticksLeft - 1); });
    return;
  }
  if (window.State().Busy()) window.Run().OnStop();
  // Let the run end and the window repaint before the picture is taken.
  QTimer::singleShot(500, &window, [this, &window] { Finish(window); });
}

void SmokeRun::Finish(CQuillonDlg& window) {
  std::printf("status:%s\n", qPrintable(window.Status()->StatusField()->text()));
  std::fflush(stdout);
  if (!screenshot_.isEmpty()) {
    QScreen* screen = window.screen();
    const QPixmap shot = screen ? screen->grabWindow(window.winId()) : window.grab();
    // Without a screen, or when the screen grab comes back null, the widget draws itself.
    const QPixmap picture = shot.isNull() ? window.grab() : shot;
    if (!picture.save(screenshot_)) std::fprintf(stderr, "cannot save %s\n", qPrintable(screenshot_));
  }
  window.close();
}
