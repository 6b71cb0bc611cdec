#include <gtest/gtest.h>

#include "text/display_text.h"

namespace {

TEST(DisplayText, Utf8StaysAsItIs) {
  const std::string utf8 = "ラベル AC <- B";
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(DecodeForDisplay(utf8), utf8);
  EXPECT_EQ(DecodeForDisplay(""), "");
}

TEST(DisplayText, ShiftJisIsDecoded) {
  // "テスト" in Shift-JIS, then ASCII, then half-width katakana "ｱ".
  const std::string sjis = "\x83\x65\x83\x58\x83\x67 ok \xB1";
  EXPECT_FALSE(IsValidUtf8(sjis));
  EXPECT_EQ(DecodeForDisplay(sjis), "テスト ok ｱ");
  // Code page 932 extensions: the NEC circled digit one and the yen-less backslash.
  EXPECT_EQ(DecodeForDisplay("\x87\x40\\"), "①\\");
}

TEST(DisplayText, BrokenBytesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeForDisplay("A\x83"), "A\xEF\xBF\xBD");          // lead byte at the end
  EXPECT_EQ(DecodeForDisplay("\x80" "B"), "\xEF\xBF\xBD" "B");     // no character
  EXPECT_EQ(DecodeForDisplay("\x83\x20"), "\xEF\xBF\xBD ");        // bad trail byte stays a byte
}

TEST(DisplayText, Utf8Validation) {
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE3\x83"));          // cut short
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));   // four bytes
}

}  // namespace
