#pragma once
// Runs the window thread's events until `done` holds or the time is up.
#include <QCoreApplication>
#include <QElapsedTimer>

template <typename Condition>
bool ProcessEventsUntil(Condition done, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}
