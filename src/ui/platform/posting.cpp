/*
 * Starts and stops the timer directly on the object's own thread and through a queued call from
 * others, because a QTimer must be started and stopped in its own thread.
 */
#include "ui/platform/posting.h"

#include <QThread>

CrossThreadTimer::CrossThreadTimer(QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, &CrossThreadTimer::Timeout);
}

void CrossThreadTimer::Start(int intervalMs) {
  if (QThread::currentThread() == thread()) {
    timer_.start(intervalMs);
  } else {
    PostCall(this, [this, intervalMs] { timer_.start(intervalMs); });
  }
}

void CrossThreadTimer::Stop() {
  if (QThread::currentThread() == thread()) {
    timer_.stop();
  } else {
    PostCall(this, [this] { timer_.stop(); });
  }
}
