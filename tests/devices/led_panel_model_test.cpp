// The LED panel's selection: digits in both modes, the bit row, and when a
// change of address, mode or memory reaches what is shown.
#include <gtest/gtest.h>

#include <array>

#include "devices/led_panel_model.h"

namespace {

constexpr int32_t kLeft = 0x1C0;
constexpr int32_t kRight = 0x1C1;
constexpr int32_t kRow = 0x1C2;

using Mode = LedPanelModel::DigitMode;

class LedPanelModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Marked as shown before anything is selected, because the first showing darkens the digits
    // and the row.
    model.MarkShown();
    model.SetAddress1(kLeft);
    model.SetAddress0(kRight);
  }
  // Record takes the bytes from memory and Select turns that recording into what is lit. Changing
  // memory, an address or the mode shows nothing until both have run in this order.
  void Update() {
    model.Record(memory.data());
    model.Select();
  }

  std::array<uint8_t, 512> memory{};
  LedPanelModel model;
};

// Segment values hold a in bit 0 up to g in bit 6, so 0x06 lights b and c.
struct DigitCase {
  const char* name;
  Mode mode;
  uint8_t leftByte;
  uint8_t rightByte;
  uint8_t leftSegments;
  uint8_t rightSegments;
};

class LedDigitTest : public LedPanelModelTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(LedDigitTest, ShowsTheBytes) {
  const DigitCase& c = GetParam();
  memory[kLeft] = c.leftByte;
  memory[kRight] = c.rightByte;
  model.SetMode(c.mode);
  Update();
  // Bit 7 is masked off because the table lists only the seven segments: a pattern byte of 0xFF is
  // expected as 0x7F.
  EXPECT_EQ(model.LeftDigit() & 0x7F, c.leftSegments);
  EXPECT_EQ(model.RightDigit() & 0x7F, c.rightSegments);
}

// In data mode 0x5E splits into 5 and E. The 5 lights a, c, d, f and g, which is 0x6D.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedDigitTest,
    ::testing::Values(
        // Data mode: the byte at address 1 as two hexadecimal digits; address 0 plays no part.
        DigitCase{"DataHexDigits", Mode::Data, 0x5E, 0x00, 0x6D /* 5 */, 0x79 /* E */},
        DigitCase{"DataIgnoresAddress0", Mode::Data, 0xA0, 0xFF, 0x77 /* A */, 0x3F /* 0 */},
        DigitCase{"DataAllHexLetters", Mode::Data, 0xBC, 0x00, 0x7C /* b */, 0x39 /* C */},
        DigitCase{"DataLastLetters", Mode::Data, 0xDF, 0x00, 0x5E /* d */, 0x71 /* F */},
        // Pattern mode: each byte segment by segment; 5E is b, c, d, e and g.
        DigitCase{"PatternSegments", Mode::Pattern, 0x5E, 0x06, 0x5E, 0x06},
        DigitCase{"PatternBit7AloneIsDark", Mode::Pattern, 0x80, 0xFF, 0x00, 0x7F}),
    [](const ::testing::TestParamInfo<DigitCase>& param) { return param.param.name; });

TEST_F(LedPanelModelTest, NoAddressShowsADarkDigit) {
  // With every byte at 0xFF, a dark digit can only come from the absent address, not from a zero
  // in memory.
  memory.fill(0xFF);
  model.SetAddress1(-1);
  Update();
  EXPECT_EQ(model.LeftDigit(), 0);
  EXPECT_EQ(model.RightDigit(), 0xFF);
  model.SetMode(Mode::Data);
  Update();
  EXPECT_EQ(model.LeftDigit(), 0);
  // Both digits come from address 1 in data mode, so the right one goes dark too although address
  // 0 is still set.
  EXPECT_EQ(model.RightDigit(), 0);
  model.SetAddress1(600);  // out of memory: none
  EXPECT_EQ(model.Address1(), -1);
}

TEST_F(LedPanelModelTest, AddressZeroIsAnAddress) {
  memory[0] = 0x5B;
  model.SetAddress1(0);
  model.SetAddress0(0);
  model.SetBitRowAddress(0);
  Update();
  EXPECT_EQ(model.Address1(), 0);
  EXPECT_EQ(model.LeftDigit(), 0x5B);
  EXPECT_EQ(model.RightDigit(), 0x5B);
  EXPECT_EQ(model.LitLeds(), 0x5B);
}

// Memory stays the same throughout, so the mode change alone must cause the redraw. The byte FF
// becomes two F digits, 0x71 each, and returns with bit 7 intact in pattern mode.
TEST_F(LedPanelModelTest, SwitchingModeRedrawsBothDigitsEvenForFF) {
  memory[kLeft] = 0xFF;
  memory[kRight] = 0xFF;
  Update();
  EXPECT_EQ(model.LeftDigit(), 0xFF);
  model.SetMode(Mode::Data);
  Update();
  EXPECT_EQ(model.LeftDigit(), 0x71);
  EXPECT_EQ(model.RightDigit(), 0x71);
  model.SetMode(Mode::Pattern);
  Update();
  EXPECT_EQ(model.LeftDigit(), 0xFF);
  EXPECT_EQ(model.RightDigit(), 0xFF);
}

TEST_F(LedPanelModelTest, ChangesCountFromTheNextRecording) {
  memory[kLeft] = 0x06;
  Update();
  model.SetAddress1(0x10);
  memory[0x10] = 0x5B;
  // Select returns whether the selection changed. The new address has no recorded byte yet, so the
  // digit keeps 0x06.
  EXPECT_FALSE(model.Select());  // still the old recording
  EXPECT_EQ(model.LeftDigit(), 0x06);
  model.Record(memory.data());
  EXPECT_TRUE(model.Select());
  EXPECT_EQ(model.LeftDigit(), 0x5B);
  EXPECT_FALSE(model.Select());  // nothing new
}

TEST_F(LedPanelModelTest, TheFirstShowingDarkensWhatWasSelected) {
  LedPanelModel fresh;
  fresh.SetAddress1(kLeft);
  fresh.SetBitRowAddress(kRow);
  memory[kLeft] = 0x3F;
  memory[kRow] = 0xF0;
  fresh.Record(memory.data());
  fresh.Select();
  EXPECT_FALSE(fresh.Shown());
  fresh.MarkShown();
  EXPECT_TRUE(fresh.Shown());
  EXPECT_EQ(fresh.LeftDigit(), 0);
  EXPECT_EQ(fresh.LitLeds(), 0);
  // The first update draws what memory holds, though the bytes did not change.
  fresh.Record(memory.data());
  EXPECT_TRUE(fresh.Select());
  EXPECT_EQ(fresh.LeftDigit(), 0x3F);
  EXPECT_EQ(fresh.LitLeds(), 0xF0);
}

TEST_F(LedPanelModelTest, BitRowIsDarkUntilAnAddressIsChosenThenFollowsTheByte) {
  memory[kRow] = 0xA5;
  Update();
  // The byte 0xA5 is in memory, but without an address the row has nothing to follow.
  EXPECT_EQ(model.LitLeds(), 0);
  model.SetBitRowAddress(kRow);
  Update();
  EXPECT_EQ(model.LitLeds(), 0xA5);
  memory[kRow] = 0x0F;
  Update();
  EXPECT_EQ(model.LitLeds(), 0x0F);
  // Zero is a byte like the others: it must put out the LEDs lit by 0x0F.
  memory[kRow] = 0x00;
  Update();
  EXPECT_EQ(model.LitLeds(), 0x00);
}

// Without an address the LEDs keep what they show but the last byte becomes 0,
// so the next byte redraws only the bits it has set.
TEST_F(LedPanelModelTest, ClearingTheBitRowAddressForgetsItsLastByte) {
  memory[kRow] = 0xA5;
  memory[0x10] = 0x0F;
  model.SetBitRowAddress(kRow);
  Update();
  model.SetBitRowAddress(-1);
  Update();
  EXPECT_EQ(model.LitLeds(), 0xA5);
  model.SetBitRowAddress(0x10);
  Update();
  EXPECT_EQ(model.LitLeds(), 0xAF);
}

}  // namespace
