#pragma once
// What the LED panel shows: two seven-segment digits and a row of eight LEDs,
// each driven by the memory byte at an address the user picks.
//
// The run thread only records the bytes, in one atomic word; the window thread
// selects what is shown from the last recording. So the frame state below is
// the window thread's alone, and the run thread's cost per instruction is
// three loads and one store.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

class LedPanelModel {
 public:
  // Segment bits (bit 0 = a, the top bar, ... bit 6 = g, the middle bar).
  static constexpr std::array<uint8_t, 16> kHexDigitSegments = {
      0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};
  // Pattern mode: each digit shows its own byte segment by segment. Data mode:
  // the byte at address 1 as two hexadecimal digits.
  enum class DigitMode { Pattern, Data };

  // Window thread. An address is 0 to 511, or -1 for none; anything else is none.
  void SetAddress0(int32_t address) { Set(address0_, address); }
  void SetAddress1(int32_t address) { Set(address1_, address); }
  void SetBitRowAddress(int32_t address) { Set(bitRowAddress_, address); }
  int32_t Address0() const { return address0_.load(std::memory_order_relaxed); }
  int32_t Address1() const { return address1_.load(std::memory_order_relaxed); }
  int32_t BitRowAddress() const { return bitRowAddress_.load(std::memory_order_relaxed); }

  DigitMode Mode() const { return mode_; }
  // Also forgets the digits' last bytes, so the next selection redraws both.
  void SetMode(DigitMode mode);

  // The first showing: both digits dark and all LEDs unlit until the next
  // selection. From then on the run thread records after every instruction.
  void MarkShown();
  bool Shown() const { return shown_.load(std::memory_order_relaxed); }  // any thread

  // A recording made ready for one memory and the addresses as they stand:
  // the run thread makes it again when Changes moves, and each Record is then
  // three byte loads and a store. An address of none reads a zero byte.
  class Recorder {
   public:
    void Record() const {
      recorded_->store(static_cast<uint32_t>(*digit1_) << kDigit1Shift | static_cast<uint32_t>(*digit0_) << kDigit0Shift |
                           static_cast<uint32_t>(*bitRow_) << kBitRowShift | setBits_,
                       std::memory_order_relaxed);
    }

   private:
    friend class LedPanelModel;
    const uint8_t* digit1_ = &kNoByte;
    const uint8_t* digit0_ = &kNoByte;
    const uint8_t* bitRow_ = &kNoByte;
    uint32_t setBits_ = 0;
    std::atomic<uint32_t>* recorded_ = nullptr;
  };
  // Any thread; `memory` holds 512 bytes and outlives the recorder.
  Recorder ReadyRecorder(const uint8_t* memory);
  // By the thread that may read memory now: the run thread during a run, the
  // window thread otherwise.
  void Record(const uint8_t* memory) { ReadyRecorder(memory).Record(); }
  // Counts the address changes: while it stays and memory does not change, a
  // recording would record what the last one did. Any thread; the addresses
  // read after it are the ones it counted, or later.
  uint32_t Changes() const { return changes_.load(std::memory_order_acquire); }
  // Window thread: the panel update on the last recording. True when a digit
  // or an LED changed.
  bool Select();

  // Window thread: the digit images selected (segment bits; bit 7 draws nothing)
  // and the lit LEDs (bit 7 is the leftmost LED).
  uint8_t LeftDigit() const { return leftDigit_; }
  uint8_t RightDigit() const { return rightDigit_; }
  uint8_t LitLeds() const { return litLeds_; }

 private:
  // A recording: the three bytes, each with a bit that says its address was set.
  static constexpr int kDigit1Shift = 0;
  static constexpr int kDigit0Shift = 8;
  static constexpr int kBitRowShift = 16;
  static constexpr uint32_t kDigit1Set = 1u << 24;
  static constexpr uint32_t kDigit0Set = 1u << 25;
  static constexpr uint32_t kBitRowSet = 1u << 26;

  static constexpr uint8_t kNoByte = 0;
  static int32_t Checked(int32_t address);
  void Set(std::atomic<int32_t>& slot, int32_t address) {
    slot.store(Checked(address), std::memory_order_relaxed);
    changes_.fetch_add(1, std::memory_order_release);
  }

  std::atomic<int32_t> address0_{-1};
  std::atomic<int32_t> address1_{-1};
  std::atomic<int32_t> bitRowAddress_{-1};
  std::atomic<uint32_t> recorded_{0};  // see Record
  std::atomic<uint32_t> changes_{0};
  std::atomic<bool> shown_{false};

  DigitMode mode_ = DigitMode::Pattern;
  std::optional<uint8_t> lastDigit1_;
  std::optional<uint8_t> lastDigit0_;
  uint8_t lastBitRow_ = 0;
  uint8_t leftDigit_ = 0;
  uint8_t rightDigit_ = 0;
  uint8_t litLeds_ = 0;
};
