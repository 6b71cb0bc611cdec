/*
 * Checks both directions of the memory inspector: bytes to the texts of its boxes, and a typed
 * text back to memory writes. InspectorTextsFor takes an address, its byte and the following byte,
 * because the word boxes span both, high byte first. ReadInspectorEntry gets the same bytes with
 * the typed text and returns either a message or just the writes that change something, so a shown
 * text entered again must produce none.
 */
#include <gtest/gtest.h>

#include "formats/memory_data_entry.h"
#include "formats/value_formats.h"

namespace {

using Writes = std::vector<MemoryWrite>;

TEST(InspectorTexts, ShowTheByteAndTheWordInEveryForm) {
  const InspectorTexts texts = InspectorTextsFor(0x1FF, 0x80, 0x41);
  EXPECT_EQ(texts.address, "1FF(511)");
  // Bytes 80 and 41 make the word 0x8041, which is 32833 unsigned and 32833 - 65536 = -32703
  // signed. The byte alone is 128 or -128. The third box shows the replacement character U+FFFD.
  const std::array<std::string, kInspectorBoxCount> boxes = {"10000000", "80", "\xEF\xBF\xBD", "128",
                                                             "-128",     "32833", "-32703"};
  EXPECT_EQ(texts.boxes, boxes) << "0x80 alone is no character of the code page";
  EXPECT_EQ(InspectorTextsFor(5, 'A', 0).boxes[2], "A");
  EXPECT_EQ(InspectorTextsFor(5, 0xC5, 0).boxes[2], "\xEF\xBE\x85") << "half-width katakana NA";
  EXPECT_EQ(InspectorTextsFor(5, 0, 0).boxes[2], "");
  // Small decimals are padded on the left, to three places unsigned and four signed, the fourth
  // leaving room for a minus sign.
  EXPECT_EQ(InspectorTextsFor(5, 5, 0).boxes[3], "  5");
  EXPECT_EQ(InspectorTextsFor(5, 5, 0).boxes[4], "   5");
}

// byte and next are the values at address and after it before the entry. Empty writes can mean a
// refusal or an unchanged value, and message tells the two apart.
struct EntryCase {
  InspectorBox box;
  const char* text;
  int32_t address;
  uint8_t byte;
  uint8_t next;
  Writes writes;
  const char* message;  // empty when accepted
};

class InspectorEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(InspectorEntryTest, WritesOnlyWhatChanged) {
  const EntryCase& c = GetParam();
  const InspectorEntry entry = ReadInspectorEntry(c.box, c.text, c.address, c.byte, c.next);
  EXPECT_EQ(entry.message, c.message);
  EXPECT_EQ(entry.writes, c.writes);
}

using B = InspectorBox;

// Values too large for a byte keep their low eight bits: nine binary ones are 511 and write FF,
// and 300 writes 300 - 256 = 44. 258 is 0x0102, so 1 goes to the address and 2 to the next. 65280
// is 0xFF00 and equals the bytes already there, so nothing is written. Leading spaces are
// accepted, as the padded display needs, but a trailing one is refused. A character entry stores
// one byte, the first: "AB" writes A.
INSTANTIATE_TEST_SUITE_P(
    EachBox, InspectorEntryTest,
    ::testing::Values(
        // One value accepted and one refused per box.
        EntryCase{B::Binary, "111111111", 7, 0, 0, {{7, 0xFF}}, ""},
        EntryCase{B::Binary, "102", 7, 0, 0, {}, kBinaryTextMessage},
        EntryCase{B::Hex, " fF", 7, 0, 0, {{7, 0xFF}}, ""},
        EntryCase{B::Hex, "0x1F", 7, 0, 0, {}, kHexTextMessage},
        EntryCase{B::Character, "AB", 7, 0, 0, {{7, 'A'}}, ""},
        EntryCase{B::Character, " ", 7, 0, 0, {}, kEmptyTextMessage},
        EntryCase{B::Decimal, "300", 7, 0, 0, {{7, 44}}, ""},
        EntryCase{B::Decimal, "-1", 7, 0, 0, {}, kDecimalTextMessage},
        EntryCase{B::Signed, "-1", 7, 0, 0, {{7, 0xFF}}, ""},
        EntryCase{B::Signed, "+5", 7, 0, 0, {}, kSignedDecimalTextMessage},
        EntryCase{B::Word, "258", 7, 0, 0, {{7, 1}, {8, 2}}, ""},
        EntryCase{B::Word, "5 ", 7, 0, 0, {}, kDecimalTextMessage},
        EntryCase{B::SignedWord, "-1", 7, 0, 0, {{7, 0xFF}, {8, 0xFF}}, ""},
        EntryCase{B::SignedWord, "", 7, 0, 0, {}, kEmptyTextMessage},
        // Only the bytes that differ from those shown are written.
        EntryCase{B::SignedWord, "-1", 7, 0xFF, 0, {{8, 0xFF}}, ""},
        EntryCase{B::Word, "258", 7, 1, 0, {{8, 2}}, ""},
        EntryCase{B::Decimal, "  5", 7, 5, 0, {}, ""},
        EntryCase{B::Signed, "-128", 7, 0x80, 0, {}, ""},
        EntryCase{B::Word, "65280", 7, 0xFF, 0, {}, ""},
        // The word at 511 ends at address 0.
        EntryCase{B::Word, "258", 511, 0, 0, {{511, 1}, {0, 2}}, ""},
        EntryCase{B::SignedWord, "-1", 511, 0xFF, 0, {{0, 0xFF}}, ""},
        // Typed characters are the code page's bytes; the shown text left alone writes nothing.
        EntryCase{B::Character, "\xEF\xBE\x85", 7, 0, 0, {{7, 0xC5}}, ""},
        EntryCase{B::Character, "\xE3\x81\x82", 7, 0, 0, {{7, 0x82}}, ""},
        // The edges of the table: the last half-width katakana, the first lead byte after the gap.
        EntryCase{B::Character, "\xEF\xBE\x9F", 7, 0, 0, {{7, 0xDF}}, ""},  // ﾟ
        EntryCase{B::Character, "\xE6\xBC\xBE", 7, 0, 0, {{7, 0xE0}}, ""},  // 漾, E0 40
        EntryCase{B::Character, "\xEF\xBF\xBD", 7, 0x82, 0, {}, ""},
        EntryCase{B::Character, "A", 7, 'A', 0, {}, ""}));

}  // namespace
