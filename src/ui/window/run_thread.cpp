/*
 * Runs the session on a worker thread and delivers the result on the window thread. The end of a
 * run can reach Finish in two ways, as the call the worker queues or directly from StopAndWait.
 * The generation number and the joinable check let the first one through and drop the other, so
 * ended is called once per run.
 */
#include "ui/window/run_thread.h"

#include <QCoreApplication>
#include <chrono>

#include "machine/clock_counter.h"
#include "session/session.h"

RunThread::RunThread(Session& session, QObject* parent)
    : QObject(parent), session_(session), clock_(session.Machine().clock) {
  frequencyTimer_.setInterval(kFrequencyPeriodMs);
  connect(&frequencyTimer_, &QTimer::timeout, this, [this] {
    const int64_t now = clock_.Total();
    const int64_t counted = now - lastTickClock_;
    lastTickClock_ = now;
    if (frequencyTick) frequencyTick(counted);
  });
}

RunThread::~RunThread() {
  ended = nullptr;
  StopAndWait();
}

void RunThread::Start(const RunOptions& options) {
  if (ThreadStarted()) return;
  finished_.store(false);
  const int generation = ++generation_;
  lastTickClock_ = clock_.Total();
  frequencyTimer_.start();
  thread_ = std::thread([this, generation, options] {
    const RunResult result = session_.Run(options);
    // Must be stored before finished_ is set: StopAndWait reads it once that flag is up.
    lastResult_ = result;
    QMetaObject::invokeMethod(this, [this, result, generation] { Finish(result, generation); }, Qt::QueuedConnection);
    finished_.store(true);
  });
}

void RunThread::RequestStop() { session_.RequestStop(); }

void RunThread::StopAndWait() {
  if (!ThreadStarted()) return;
  session_.RequestStop();
  // processEvents may deliver the queued Finish, which joins the thread, so ThreadStarted is asked
  // again.
  while (ThreadStarted() && !finished_.load()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The queued end may not have come yet: end the run here and drop it.
  if (ThreadStarted()) Finish(lastResult_, generation_);
}

void RunThread::Finish(const RunResult& result, int generation) {
  if (generation != generation_ || !ThreadStarted()) return;
  thread_.join();
  frequencyTimer_.stop();
  if (ended) ended(result);
}
