#pragma once
// What the dot-matrix panel shows: 16 columns by 8 rows of LEDs. One memory
// byte selects a column (its low four bits), another gives that column's LEDs
// (bit 0 the top row). Outside a run the panel shows the selected column only;
// during a run every column lit since the last tick.
//
// The run thread ORs into one atomic byte per column and the window thread's
// tick takes and clears each byte with one exchange, so a bit written between
// the tick's read and its clear cannot be lost.
#include <array>
#include <atomic>
#include <cstdint>

class MatrixPanelModel {
 public:
  static constexpr int kColumns = 16;
  static constexpr int kRows = 8;
  using Columns = std::array<uint8_t, kColumns>;

  // Window thread. An address is 0 to 511, or -1 for none; anything else is none.
  void SetDataAddress(int32_t address) { Set(dataAddress_, address); }
  void SetColumnAddress(int32_t address) { Set(columnAddress_, address); }
  int32_t DataAddress() const { return dataAddress_.load(std::memory_order_relaxed); }
  int32_t ColumnAddress() const { return columnAddress_.load(std::memory_order_relaxed); }

  // The first showing: all LEDs unlit. From then on the run thread accumulates
  // after every instruction.
  void MarkShown();
  bool Shown() const { return shown_.load(std::memory_order_relaxed); }  // any thread

  // Window thread: set while a run is in progress; ticks show nothing otherwise.
  void SetRunFlag(bool running) { runFlag_ = running; }

  // The accumulation made ready for one memory and the addresses as they
  // stand: the run thread makes it again when Changes moves. While either
  // address is none both read a zero byte, which adds nothing.
  class Accumulator {
   public:
    // Adds the data byte to the selected column's accumulator.
    void Accumulate() const {
      const uint8_t data = *data_;
      std::atomic<uint8_t>& accumulator = (*accumulators_)[*column_ & 0x0F];
      // A scanning program lights the same bits over and over: the locked OR only
      // when it adds one. Bits already there are taken by the next exchange anyway.
      if ((accumulator.load(std::memory_order_relaxed) & data) != data) {
        accumulator.fetch_or(data, std::memory_order_relaxed);
      }
    }

   private:
    friend class MatrixPanelModel;
    const uint8_t* data_ = &kNoByte;
    const uint8_t* column_ = &kNoByte;
    std::array<std::atomic<uint8_t>, kColumns>* accumulators_ = nullptr;
  };
  // Any thread; `memory` holds 512 bytes and outlives the accumulator.
  Accumulator ReadyAccumulator(const uint8_t* memory);
  // By the thread that may read memory now (the run thread during a run, the
  // window thread otherwise).
  void Accumulate(const uint8_t* memory) { ReadyAccumulator(memory).Accumulate(); }
  // Any one thread: every accumulator's value, each cleared as it is read.
  Columns TakeAccumulated();
  // Counts the address changes and the takings: while it stays and memory
  // does not change, an accumulation would add nothing. Any thread; what is
  // read after it is what it counted, or later.
  uint32_t Changes() const { return changes_.load(std::memory_order_acquire); }

  // Window thread. The step display: only the column selected now is lit.
  // Nothing before the first showing.
  void StepDisplay(const uint8_t* memory);
  // The timer's tick: while the run flag is set and the panel has been shown,
  // the columns lit since the last tick. True when the picture changed.
  bool Tick();

  // Window thread: the LEDs shown, one byte per column, bit r = row r.
  const Columns& ShownColumns() const { return shownColumns_; }

 private:
  static constexpr uint8_t kNoByte = 0;
  static int32_t Checked(int32_t address);
  void Set(std::atomic<int32_t>& slot, int32_t address) {
    slot.store(Checked(address), std::memory_order_relaxed);
    changes_.fetch_add(1, std::memory_order_release);
  }

  std::atomic<int32_t> dataAddress_{-1};
  std::atomic<int32_t> columnAddress_{-1};
  std::array<std::atomic<uint8_t>, kColumns> accumulators_{};
  std::atomic<uint32_t> changes_{0};
  std::atomic<bool> shown_{false};
  bool runFlag_ = false;
  Columns shownColumns_{};
};
