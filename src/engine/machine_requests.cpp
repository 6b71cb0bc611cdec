/*
 * Carries edits to the machine either at once or through a queue. Submit decides under the mutex,
 * and the run thread empties the queue between instructions and once more when deferral ends.
 */
#include "engine/machine_requests.h"

#include "machine/machine.h"

bool MachineRequestQueue::WriteRegister(const std::string& name, int32_t value) {
  const int32_t index = machine_.registers.Find(name);
  if (index < 0) return true;
  return Submit({false, index, value});
}

bool MachineRequestQueue::WriteMemory(int32_t address, int32_t byte) {
  if (address < 0 || address >= kMemorySize) return true;
  return Submit({true, address, byte});
}

bool MachineRequestQueue::Submit(const Request& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!deferring_) {
    Apply(request);
    return true;
  }
  queue_.push_back(request);
  // Relaxed order is enough: the queue itself is read under the mutex, and a flag seen late only
  // delays the edit to a later Drain or EndDeferral.
  pending_.store(true, std::memory_order_relaxed);
  return false;
}

void MachineRequestQueue::Apply(const Request& request) {
  if (request.isMemory) {
    machine_.memory[request.target] = static_cast<uint8_t>(request.value & 0xFF);
    // Called with mutex_ held, so an observer must not call back into this queue.
    if (observer_ != nullptr) observer_->MemoryEdited(request.target, request.value);
    return;
  }
  machine_.registers.nextValues[static_cast<size_t>(request.target)] = request.value;
  machine_.CommitRegisters();
  if (observer_ != nullptr) observer_->RegisterEdited(request.target, request.value);
}

void MachineRequestQueue::SetObserver(MachineEditObserver* observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  observer_ = observer;
}

void MachineRequestQueue::BeginDeferral() {
  std::lock_guard<std::mutex> lock(mutex_);
  deferring_ = true;
}

void MachineRequestQueue::ApplyQueued() {
  // Applied in order of arrival, so the last of several edits to one target wins.
  for (const Request& request : queue_) Apply(request);
  queue_.clear();
  pending_.store(false, std::memory_order_relaxed);
}

void MachineRequestQueue::DrainNow() {
  std::lock_guard<std::mutex> lock(mutex_);
  ApplyQueued();
}

void MachineRequestQueue::EndDeferral() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Emptying the queue and ending deferral under one lock keeps a new edit from overtaking queued
  // ones.
  ApplyQueued();
  deferring_ = false;
}
