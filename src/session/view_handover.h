#pragma once
// How a paced run lets the window's thread read the machine: the run thread,
// between two control steps, asks for a showing and waits until the viewer has
// made it on its own thread, or has closed the handover (Stop, the run's end).
// While it waits it touches nothing, so the viewer reads the machine as it
// would between two steps. The full-speed run never asks.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/run_follower.h"

class ViewHandover {
 public:
  // `post` runs a call later on the viewer's thread; `show` reads the machine there.
  using Post = std::function<void(std::function<void()>)>;
  ViewHandover(Post post, std::function<void()> show) : post_(std::move(post)), show_(std::move(show)) {}
  ViewHandover(const ViewHandover&) = delete;
  ViewHandover& operator=(const ViewHandover&) = delete;

  // Viewer thread, before the run thread starts: from now on HandOver waits
  // for its showing. Calls still queued from an earlier run show nothing.
  void Open();
  // Viewer thread: the run thread waits no more, and a showing asked for and
  // not yet made is dropped.
  void Close();
  // Run thread: posts a showing and waits for it; returns at once while closed.
  void HandOver();

 private:
  void Serve(uint64_t ticket);

  Post post_;
  std::function<void()> show_;
  std::mutex mutex_;
  std::condition_variable shown_;
  bool open_ = false;
  uint64_t asked_ = 0;  // the ticket of the last showing asked for
  uint64_t done_ = 0;   // the last one made
};

// Follows a paced run for the views: after every control step (or every 40 ms
// above 100 Hz) the run thread hands over. Given to paced runs only, so that a
// run at full speed makes no call for it.
class ViewHandoverFollower final : public RunFollower {
 public:
  explicit ViewHandoverFollower(ViewHandover& handover) : handover_(handover) {}
  void AfterInstruction() override {}
  bool TakesOnlyMemory() const override { return true; }  // it takes nothing
  void ViewsMayRefresh() override { handover_.HandOver(); }

 private:
  ViewHandover& handover_;
};
