#pragma once
// The run thread: executes the engine's run loop off the window thread and
// reports its end to the window thread as a queued call. While it runs, a
// once-a-second timer on the window thread reads the clock count.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/run_controller.h"

class ClockCounter;
class Session;

class RunThread : public QObject {
 public:
  static constexpr int kFrequencyPeriodMs = 1000;

  explicit RunThread(Session& session, QObject* parent = nullptr);
  ~RunThread() override;

  // Starts the thread, once the session has begun the run; a pace in the
  // options must outlive the run.
  void Start(const RunOptions& options = {});
  // Clears the run flag; the run ends after the instruction in progress.
  void RequestStop();
  // Stops the run and waits for its thread. Window-thread events keep being
  // handled meanwhile, so a question the run thread asks can still be answered.
  void StopAndWait();

  // Window thread, once per run, after the thread has ended.
  std::function<void(const RunResult&)> ended;
  // Window thread, once a second: clocks counted since the last reading.
  std::function<void(int64_t)> frequencyTick;

 private:
  void Finish(const RunResult& result, int generation);
  // Whether busy is the session's business; this is whether there is a thread to join.
  bool ThreadStarted() const { return thread_.joinable(); }

  Session& session_;
  const ClockCounter& clock_;
  std::thread thread_;
  std::atomic<bool> finished_{false};
  QTimer frequencyTimer_;
  int64_t lastTickClock_ = 0;
  int generation_ = 0;  // tells a stale queued end from the current run's
  RunResult lastResult_;  // written by the thread before it ends
};
