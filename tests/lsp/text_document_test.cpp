// Editor positions against byte columns, and file URIs.
#include "lsp/text_document.h"

#include <gtest/gtest.h>

namespace {

// Columns are converted both ways between the client's code units and bytes, positions out of
// range are clamped, and paths are turned into file URIs and back.
TEST(TextDocument, CountsColumnsInTheClientsCodeUnits) {
  // "あ" is 3 bytes and one UTF-16 unit; "𝄞" is 4 bytes and two units.
  const TextDocument text("ab\r\nあ𝄞x\n");
  // The final line feed opens a third, empty line, and the carriage return belongs to no line.
  ASSERT_EQ(text.LineCount(), 3u);
  EXPECT_EQ(text.Line(0), "ab");
  EXPECT_EQ(text.Line(1), "あ𝄞x");
  EXPECT_EQ(text.Line(2), "");
  EXPECT_EQ(text.ByteColumn(1, 1, PositionEncoding::Utf16), 3u);
  // Three units are one for あ and two for 𝄞, so the column is 3 + 4 = 7 bytes.
  EXPECT_EQ(text.ByteColumn(1, 3, PositionEncoding::Utf16), 7u);
  EXPECT_EQ(text.ByteColumn(1, 7, PositionEncoding::Utf8), 7u);
  EXPECT_EQ(text.Character(1, 8, PositionEncoding::Utf16), 4u);
  EXPECT_EQ(text.Character(1, 8, PositionEncoding::Utf8), 8u);
}

TEST(TextDocument, ClampsPositionsPastTheLineOrTheText) {
  const TextDocument text("abc\n\xE3\x81");  // a sequence cut short at the end
  EXPECT_EQ(text.ByteColumn(0, 99, PositionEncoding::Utf16), 3u);
  EXPECT_EQ(text.ByteColumn(1, 99, PositionEncoding::Utf16), 2u);
  // A line past the end gives column 0, not an error.
  EXPECT_EQ(text.ByteColumn(7, 0, PositionEncoding::Utf16), 0u);
  EXPECT_EQ(text.Line(7), "");
  EXPECT_EQ(text.Character(0, 99, PositionEncoding::Utf16), 3u);
}

TEST(FileUri, RoundTripsSpacesAndJapaneseNames) {
  const std::string path = "/home/学生/課題 1/kvt3.ops";
  const std::string uri = FileUriFromPath(path);
  EXPECT_EQ(uri.find(' '), std::string::npos);
  EXPECT_EQ(PathFromFileUri(uri), path);
  // %2F becomes a slash, while %zz is no valid escape and stays as written.
  EXPECT_EQ(PathFromFileUri("file:///a%2Fb%zz"), "/a/b%zz");
  EXPECT_EQ(PathFromFileUri("file://localhost/x.asm"), "/x.asm");
  // Apart from an empty host only localhost is taken as this machine; another host, or another
  // scheme as below, gives an empty path.
  EXPECT_EQ(PathFromFileUri("file://elsewhere/x.asm"), "");
  EXPECT_EQ(PathFromFileUri("untitled:Untitled-1"), "");
}

}  // namespace
