#pragma once
// Register entries and memory edits from the window thread. Outside a run they
// apply at once; during a run they wait for the gap between two instructions,
// so no instruction ever sees a value change under it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CMachine;

// Told of every edit as it reaches the machine, on the thread that applies it.
class MachineEditObserver {
 public:
  virtual ~MachineEditObserver() = default;
  virtual void RegisterEdited(int32_t index, int32_t value) = 0;
  virtual void MemoryEdited(int32_t address, int32_t byte) = 0;
};

class MachineRequestQueue {
 public:
  explicit MachineRequestQueue(CMachine& machine) : machine_(machine) {}
  MachineRequestQueue(const MachineRequestQueue&) = delete;
  MachineRequestQueue& operator=(const MachineRequestQueue&) = delete;

  // SetRegister followed by CommitRegisters. An unknown name changes nothing.
  // Both return true when applied at once, false when left for the run.
  bool WriteRegister(const std::string& name, int32_t value);
  // memory[address] := byte (low 8 bits); an address outside memory changes nothing.
  bool WriteMemory(int32_t address, int32_t byte);

  // Run thread. Requests made between Begin and End wait for Drain or End.
  void BeginDeferral();
  // True when it applied requests (memory may have changed).
  bool Drain() {
    if (!pending_.load(std::memory_order_relaxed)) return false;
    DrainNow();
    return true;
  }
  void EndDeferral();

  // Set while no run is in progress; nullptr for none.
  void SetObserver(MachineEditObserver* observer);

 private:
  struct Request {
    bool isMemory = false;
    int32_t target = 0;  // register position or memory address
    int32_t value = 0;
  };

  bool Submit(const Request& request);
  void Apply(const Request& request);
  void DrainNow();
  void ApplyQueued();  // with mutex_ held

  CMachine& machine_;
  std::mutex mutex_;
  bool deferring_ = false;
  std::vector<Request> queue_;
  std::atomic<bool> pending_{false};
  MachineEditObserver* observer_ = nullptr;
};
