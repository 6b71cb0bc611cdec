#pragma once
// The clock count as clockHigh * 1,000,000,000 + clockLow.
//
// The run thread is the only writer; the window thread reads the count once a
// second. Both halves live in one 64-bit atomic word so a reader always sees a
// pair that belonged together, without a lock on the hot path.
#include <atomic>
#include <cstdint>

class ClockCounter {
 public:
  static constexpr int32_t kLowLimit = 1'000'000'000;

  struct Pair {
    int32_t high = 0;
    int32_t low = 0;
  };

  Pair Read() const { return Unpack(word_.load(std::memory_order_relaxed)); }
  int32_t Low() const { return Read().low; }
  int32_t High() const { return Read().high; }
  // Total count as one number (fits comfortably in 64 bits).
  int64_t Total() const {
    const Pair p = Read();
    return static_cast<int64_t>(p.high) * kLowLimit + p.low;
  }

  void Set(int32_t high, int32_t low) { word_.store(Pack({high, low}), std::memory_order_relaxed); }
  void Reset() { Set(0, 0); }

  // Adds at most one instruction's clocks; one carry suffices for that.
  void Add(int32_t clocks) { word_.store(Added(word_.load(std::memory_order_relaxed), clocks), std::memory_order_relaxed); }

  // For a writer that keeps its own copy of the word (the run loop, the only
  // writer during a run): the word, the word with `clocks` added as Add adds
  // them, and storing it.
  uint64_t Word() const { return word_.load(std::memory_order_relaxed); }
  static uint64_t Added(uint64_t word, int32_t clocks) {
    word += static_cast<uint32_t>(clocks);  // the low half stays below 2^31, so nothing carries into the high one
    if (static_cast<uint32_t>(word) >= static_cast<uint32_t>(kLowLimit)) word += (uint64_t{1} << 32) - kLowLimit;
    return word;
  }
  void Store(uint64_t word) { word_.store(word, std::memory_order_relaxed); }

 private:
  static uint64_t Pack(Pair p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.high)) << 32) | static_cast<uint32_t>(p.low);
  }
  static Pair Unpack(uint64_t w) {
    return {static_cast<int32_t>(static_cast<uint32_t>(w >> 32)), static_cast<int32_t>(static_cast<uint32_t>(w))};
  }

  std::atomic<uint64_t> word_{0};
};
