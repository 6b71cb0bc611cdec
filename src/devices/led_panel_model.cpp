/*
 * Packs up to three memory bytes into one atomic word and turns that word into digit segments and
 * lit LEDs. ReadyRecorder fixes the pointers for a recording, and Select later decodes the latest
 * word, comparing it with the bytes selected last. MarkShown and SetMode drop the remembered digit
 * bytes, so the next Select takes them afresh.
 */
#include "devices/led_panel_model.h"

#include "machine/machine.h"

namespace {

uint8_t ByteAt(uint32_t recording, int shift) { return static_cast<uint8_t>(recording >> shift); }

// Selects the image of `byte` unless it is the byte selected last.
bool Follow(uint8_t byte, std::optional<uint8_t>& last) {
  // An empty `last` equals no byte, not even zero, so the first byte after a reset is taken.
  if (last == byte) return false;
  last = byte;
  return true;
}

}  // namespace

int32_t LedPanelModel::Checked(int32_t address) { return address >= 0 && address < kMemorySize ? address : -1; }

LedPanelModel::Recorder LedPanelModel::ReadyRecorder(const uint8_t* memory) {
  Recorder recorder;
  recorder.recorded_ = &recorded_;
  // An unset address leaves its pointer on the zero byte and its set bit clear, which is how
  // Select tells no address from a byte of zero.
  const auto take = [&](int32_t address, const uint8_t*& byte, uint32_t setBit) {
    if (address < 0) return;
    byte = memory + address;
    recorder.setBits_ |= setBit;
  };
  take(Address1(), recorder.digit1_, kDigit1Set);
  take(Address0(), recorder.digit0_, kDigit0Set);
  take(BitRowAddress(), recorder.bitRow_, kBitRowSet);
  return recorder;
}

void LedPanelModel::SetMode(DigitMode mode) {
  mode_ = mode;
  lastDigit0_.reset();
  lastDigit1_.reset();
}

void LedPanelModel::MarkShown() {
  leftDigit_ = 0;
  rightDigit_ = 0;
  litLeds_ = 0;
  // What is shown now stands for no byte, so the next selection draws whatever
  // memory holds, even bytes selected before.
  lastDigit0_.reset();
  lastDigit1_.reset();
  lastBitRow_ = 0;
  shown_.store(true, std::memory_order_relaxed);
}

bool LedPanelModel::Select() {
  const uint32_t recording = recorded_.load(std::memory_order_relaxed);
  const uint8_t left = leftDigit_;
  const uint8_t right = rightDigit_;
  const uint8_t lit = litLeds_;

  const uint8_t digit1 = ByteAt(recording, kDigit1Shift);
  if (mode_ == DigitMode::Data) {
    if ((recording & kDigit1Set) == 0) {
      leftDigit_ = rightDigit_ = 0;
    } else if (Follow(digit1, lastDigit1_)) {
      // A byte of 0x3A gives 0x4F (3) on the left and 0x77 (A) on the right.
      leftDigit_ = kHexDigitSegments[digit1 >> 4];
      rightDigit_ = kHexDigitSegments[digit1 & 0x0F];
    }
  } else {
    if ((recording & kDigit1Set) == 0) {
      leftDigit_ = 0;
    } else if (Follow(digit1, lastDigit1_)) {
      leftDigit_ = digit1;
    }
    const uint8_t digit0 = ByteAt(recording, kDigit0Shift);
    if ((recording & kDigit0Set) == 0) {
      rightDigit_ = 0;
    } else if (Follow(digit0, lastDigit0_)) {
      rightDigit_ = digit0;
    }
  }

  if ((recording & kBitRowSet) == 0) {
    lastBitRow_ = 0;  // the LEDs keep what they show
  } else {
    // Only the LEDs whose bit changed are redrawn.
    const uint8_t byte = ByteAt(recording, kBitRowShift);
    const uint8_t changed = byte ^ lastBitRow_;
    // With 0xF0 lit, a last byte of 0 and a new byte of 0x81, only bits 7 and 0 change, giving
    // 0xF1.
    litLeds_ = static_cast<uint8_t>((litLeds_ & ~changed) | (byte & changed));
    lastBitRow_ = byte;
  }
  return left != leftDigit_ || right != rightDigit_ || lit != litLeds_;
}
