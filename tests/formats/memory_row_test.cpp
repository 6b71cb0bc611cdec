/*
 * Checks how a 512-byte memory is presented row by row: the texts of a row, its change highlight,
 * and the list of addresses offered for watching. A row stands for one byte and also for the word
 * that starts there, so a changed byte concerns two rows. The last address borrows its low byte
 * from address 0, and the row, highlight and WordRowOf tests all cover that wrap.
 */
#include <gtest/gtest.h>

#include <array>

#include "formats/memory_row.h"

namespace {

using Memory = std::array<uint8_t, 512>;

struct RowCase {
  int32_t address;
  uint8_t byte;
  uint8_t next;  // the byte at (address + 1) mod 512
  MemoryRowTexts texts;
};

class MemoryRowTextsTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(MemoryRowTextsTest, ShowTheByteAndTheWordItStarts) {
  const RowCase& c = GetParam();
  Memory memory{};
  memory[static_cast<size_t>(c.address)] = c.byte;
  // The modulo puts next at index 0 when address is 511; without it the store would fall outside
  // the array.
  memory[static_cast<size_t>((c.address + 1) % 512)] = c.next;
  EXPECT_EQ(MemoryRowTextsAt(memory.data(), c.address), c.texts);
}

// Words are read high byte first: 0x80 then 0x7F is 0x807F = 32895, and 32895 - 65536 = -32641 is
// the signed form.
INSTANTIATE_TEST_SUITE_P(
    Bytes, MemoryRowTextsTest,
    ::testing::Values(RowCase{0, 0x00, 0x00, {"000(  0)", "00000000", "00", "  0(   0)", "    0(     0)"}},
                      RowCase{0, 0x7F, 0xFF, {"000(  0)", "01111111", "7F", "127( 127)", "32767( 32767)"}},
                      RowCase{255, 0x80, 0x00, {"0FF(255)", "10000000", "80", "128(-128)", "32768(-32768)"}},
                      RowCase{255, 0xFF, 0xFF, {"0FF(255)", "11111111", "FF", "255(  -1)", "65535(    -1)"}},
                      // The word at the last address takes the byte at 0 as its low byte.
                      RowCase{511, 0x80, 0x7F, {"1FF(511)", "10000000", "80", "128(-128)", "32895(-32641)"}},
                      RowCase{511, 0xFF, 0x00, {"1FF(511)", "11111111", "FF", "255(  -1)", "65280(  -256)"}}));

TEST(MemoryRowHighlight, MarksTheByteOrOnlyTheWord) {
  Memory snapshot{};
  Memory memory{};
  memory[10] = 1;
  EXPECT_TRUE(MemoryRowHighlight(memory.data(), snapshot.data(), 10).byteChanged);
  EXPECT_TRUE(MemoryRowHighlight(memory.data(), snapshot.data(), 10).wordChanged);
  const RowHighlight before = MemoryRowHighlight(memory.data(), snapshot.data(), 9);
  EXPECT_FALSE(before.byteChanged) << "row 9 holds 10 as its word's low byte only";
  EXPECT_TRUE(before.wordChanged);
  EXPECT_TRUE(before.Any());
  // Row 11 reads addresses 11 and 12, so the change at 10 must not reach it.
  EXPECT_FALSE(MemoryRowHighlight(memory.data(), snapshot.data(), 11).Any());

  memory[0] = 5;
  EXPECT_TRUE(MemoryRowHighlight(memory.data(), snapshot.data(), 511).wordChanged) << "wraps to address 0";
  memory[0] = 0;
  EXPECT_FALSE(MemoryRowHighlight(memory.data(), snapshot.data(), 511).Any()) << "changed back: no highlight";
}

// WordRowOf names the other row that shows a byte, as the low half of its word; for address 0 that
// is row 511.
TEST(WordRowOf, IsThePreviousAddressModulo512) {
  EXPECT_EQ(WordRowOf(0), 511);
  EXPECT_EQ(WordRowOf(1), 0);
  EXPECT_EQ(WordRowOf(511), 510);
}

TEST(WatchStrings, OfferNothingFirstThenEveryAddress) {
  const std::vector<std::string> strings = WatchStrings();
  ASSERT_EQ(strings.size(), 513u);
  EXPECT_EQ(strings[0], "(click)  ");
  EXPECT_EQ(strings[1], "000(  0)");
  EXPECT_EQ(strings[512], "1FF(511)");
  // The placeholder at index 0 shifts the addresses by one, so address 10 is read back from
  // strings[11].
  for (int32_t address = 0; address < 512; ++address) {
    EXPECT_EQ(WatchAddressOf(strings[static_cast<size_t>(address) + 1]), address);
  }
}

// The number comes from the decimal digits in the parentheses, not from the hexadecimal before
// them: "00A( 10" gives 10 once the space is skipped.
TEST(WatchAddressOf, NeedsADigitInsideTheParentheses) {
  EXPECT_EQ(WatchAddressOf("(click)  "), std::nullopt);
  EXPECT_EQ(WatchAddressOf(""), std::nullopt);
  EXPECT_EQ(WatchAddressOf("00A"), std::nullopt);
  EXPECT_EQ(WatchAddressOf("00A( 10"), 10) << "no closing parenthesis: the digits to the end";
}

}  // namespace
