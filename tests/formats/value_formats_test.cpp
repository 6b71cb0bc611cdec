/*
 * Checks the conversions between numbers and text in both directions. ReadTypedValue turns typed
 * text into a value cut to 8 or 16 bits, or refuses it with a message that depends on the radix or
 * on the text being blank. The remaining tests cover the character checkers, the padded display
 * forms, thousands grouping and the reading of a word from memory.
 */
#include <gtest/gtest.h>

#include "formats/value_formats.h"

namespace {

struct TypedCase {
  const char* text;
  Radix radix;
  ValueWidth width;
  bool ok;
  // Holds the bit pattern after the cut to width, never a negative number: "-1" is 0xFF in 8 bits
  // and 0xFFFF in 16.
  int32_t value;
  const char* message;  // expected message when refused
};

class TypedValueTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValueTest, ReadsOrRefuses) {
  const TypedCase& c = GetParam();
  const TypedValue v = ReadTypedValue(c.text, c.radix, c.width);
  EXPECT_EQ(v.ok, c.ok) << c.text;
  // The value is compared for accepted text and the message for refused text; the other field of
  // the case is a filler.
  if (c.ok) {
    EXPECT_EQ(v.value, c.value) << c.text;
  } else {
    EXPECT_EQ(v.message, c.message) << c.text;
  }
}

constexpr auto B8 = ValueWidth::Bits8;
constexpr auto B16 = ValueWidth::Bits16;

// Excess high bits are dropped instead of refused: 70000 - 65536 = 4464, -32769 + 65536 = 32767,
// and hexadecimal 12345 keeps 0x2345. A lone "-" counts as 0. Leading blanks are skipped, but a
// trailing one makes the text invalid.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedValueTest,
    ::testing::Values(TypedCase{"-", Radix::SignedDecimal, B16, true, 0, ""},
                      TypedCase{"-1", Radix::SignedDecimal, B16, true, 0xFFFF, ""},
                      TypedCase{"-1", Radix::SignedDecimal, B8, true, 0xFF, ""},
                      TypedCase{"300", Radix::Decimal, B8, true, 44, ""},
                      TypedCase{"70000", Radix::Decimal, B16, true, 4464, ""},
                      TypedCase{"-32769", Radix::SignedDecimal, B16, true, 32767, ""},
                      TypedCase{"65536", Radix::SignedDecimal, B16, true, 0, ""},
                      TypedCase{"111111111", Radix::Binary, B16, true, 511, ""},
                      TypedCase{"111111111", Radix::Binary, B8, true, 255, ""},
                      TypedCase{"10000000000000000001", Radix::Binary, B16, true, 1, ""},
                      TypedCase{"12345", Radix::Hex, B16, true, 0x2345, ""},
                      TypedCase{"fF", Radix::Hex, B8, true, 255, ""},
                      TypedCase{" \t5", Radix::Decimal, B8, true, 5, ""},
                      TypedCase{"+5", Radix::SignedDecimal, B8, false, 0, kSignedDecimalTextMessage},
                      TypedCase{"1 2", Radix::Decimal, B8, false, 0, kDecimalTextMessage},
                      TypedCase{"0x1F", Radix::Hex, B8, false, 0, kHexTextMessage},
                      TypedCase{"5 ", Radix::Decimal, B8, false, 0, kDecimalTextMessage},
                      TypedCase{"102", Radix::Binary, B8, false, 0, kBinaryTextMessage},
                      TypedCase{"   ", Radix::Hex, B8, false, 0, kEmptyTextMessage},
                      TypedCase{"", Radix::Binary, B8, false, 0, kEmptyTextMessage}));

// Empty text holds no wrong character, so three checkers accept it; ReadTypedValue still refuses
// it with kEmptyTextMessage, which means that passing a checker does not make a text readable.
TEST(ValueFormats, CheckersOnEmptyText) {
  EXPECT_TRUE(IsBinaryText(""));
  EXPECT_TRUE(IsHexText(""));
  EXPECT_TRUE(IsDecimalText(""));
  EXPECT_FALSE(IsSignedDecimalText(""));
  EXPECT_FALSE(IsHexText("\xEF\xBC\x91"));  // a full-width digit is not a digit
}

TEST(ValueFormats, DisplayForms) {
  EXPECT_EQ(BinaryText(0xA5, B8), "10100101");
  EXPECT_EQ(BinaryText(0x1234, B16), "0001001000110100");
  EXPECT_EQ(HexText(0x1AB, B8), "AB");
  EXPECT_EQ(HexText(0xABCDE, B16), "BCDE");
  EXPECT_EQ(DecimalText(200, B8), "200");
  // The last argument is a minimum length filled with spaces on the left; without it the number is
  // not padded.
  EXPECT_EQ(DecimalText(5, B8, 3), "  5");
  EXPECT_EQ(SignedText(0x80, B8), "-128");
  EXPECT_EQ(SignedText(0xFFFF, B16, 6), "    -1");
  // The pair pads to 3 and 4 places for a byte, and to 5 and 6 for a word, so the closing
  // parentheses line up.
  EXPECT_EQ(DecimalPairText(0x80, B8), "128(-128)");
  EXPECT_EQ(DecimalPairText(0x05, B8), "  5(   5)");
  EXPECT_EQ(DecimalPairText(0x8000, B16), "32768(-32768)");
  EXPECT_EQ(AddressText(0x1C0), "1C0(448)");
  EXPECT_EQ(AddressText(5), "005(  5)");
  EXPECT_EQ(CharacterText(0), "");
  EXPECT_EQ(CharacterText('A'), "A");
}

TEST(ValueFormats, GroupsDecimalsByThousands) {
  EXPECT_EQ(GroupedDecimalText(0), "0");
  EXPECT_EQ(GroupedDecimalText(999), "999");
  EXPECT_EQ(GroupedDecimalText(1000), "1,000");
  EXPECT_EQ(GroupedDecimalText(1234567), "1,234,567");
  // Zeros inside a group must survive: the last group of 1000000005 is "005", not "5".
  EXPECT_EQ(GroupedDecimalText(1000000005), "1,000,000,005");
  EXPECT_EQ(GroupedDecimalText(-1234), "-1,234");
}

// The byte at the address is the high half, and the low half comes from (511 + 1) mod 512 = 0,
// giving 0x12 and 0x34 as 0x1234.
TEST(ValueFormats, MemoryWordWrapsAtTheEnd) {
  uint8_t memory[512] = {};
  memory[511] = 0x12;
  memory[0] = 0x34;
  EXPECT_EQ(MemoryWord(memory, 511), 0x1234);
}

}  // namespace
