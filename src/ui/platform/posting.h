#pragma once
// Calls that cross from the run thread to the window thread.
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <utility>

// Runs `call` later on `receiver`'s thread, from any thread; dropped if the
// receiver is gone by then. The caller does not wait.
template <typename Call>
void PostCall(QObject* receiver, Call&& call) {
  QMetaObject::invokeMethod(receiver, std::forward<Call>(call), Qt::QueuedConnection);
}

// A repeating timer of a window that other threads may start and stop as well;
// their requests take effect on the window's thread in the order made.
class CrossThreadTimer : public QObject {
  Q_OBJECT

 public:
  explicit CrossThreadTimer(QObject* parent = nullptr);

  void Start(int intervalMs);
  void Stop();
  bool IsActive() const { return timer_.isActive(); }  // window thread only

 signals:
  void Timeout();

 private:
  QTimer timer_;  // a member, so not parented
};
