#include "session/view_handover.h"

void ViewHandover::Open() {
  std::lock_guard lock(mutex_);
  open_ = true;
  done_ = ++asked_;
}

void ViewHandover::Close() {
  {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  shown_.notify_all();
}

void ViewHandover::HandOver() {
  uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    ticket = ++asked_;
  }
  post_([this, ticket] { Serve(ticket); });
  std::unique_lock lock(mutex_);
  shown_.wait(lock, [this, ticket] { return !open_ || done_ >= ticket; });
}

void ViewHandover::Serve(uint64_t ticket) {
  {
    std::lock_guard lock(mutex_);
    if (!open_ || ticket != asked_ || done_ >= ticket) return;
  }
  // Close comes on this thread too, so the run thread waits until the end of this.
  show_();
  {
    std::lock_guard lock(mutex_);
    done_ = ticket;
  }
  shown_.notify_all();
}
