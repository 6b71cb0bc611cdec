// Names and messages on their way into the grading reports.
#include "report_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReportText, XmlEscapedGivesOnlyWhatXmlCanHold) {
  const struct {
    std::string in;
    std::string out;
  } kCases[] = {
      {"<a & \"b\" 'c'>", "&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;"},
      {"\t\n\r", "&#9;&#10;&#13;"},
      {std::string("\x01\x1f\0", 3), "\\x01\\x1F\\x00"},
      {"\xEF\xBF\xBE\xEF\xBF\xBF", "\\uFFFE\\uFFFF"},       // the two non-characters of the BMP's end
      {"\xED\xA0\x80\xED\xBF\xBF", "\\uD800\\uDFFF"},       // surrogates, each alone
      {"\xFF\xC0\x80", "\\xFF\\xC0\\x80"},                   // no UTF-8 at all; an overlong NUL
      {"\xE3\x83", "\\xE3\\x83"},                            // a character cut short
      {"テスト \xF0\x9F\x98\x80 \xEF\xBF\xBD \x7F", "テスト \xF0\x9F\x98\x80 \xEF\xBF\xBD \x7F"},  // kept as they are
  };
  for (const auto& c : kCases) EXPECT_EQ(XmlEscaped(c.in), c.out) << c.in;
}

TEST(ReportText, ShownNamesKeepToOneLine) {
  EXPECT_EQ(ShownName("nl\nPASS\tfake.ops\x1b"), "nl\\x0APASS\\x09fake.ops\\x1B");
  EXPECT_EQ(ShownName("\x83\x65\x83\x58\x83\x67.ops"), "テスト.ops");  // Shift-JIS, decoded as everywhere
}

TEST(ReportText, CutsWhereACharacterEnds) {
  const std::string text = "aテb";  // 1 + 3 + 1 bytes
  const size_t kExpected[] = {0, 1, 1, 1, 4, 5, 5};
  for (size_t limit = 0; limit <= 6; ++limit) EXPECT_EQ(CharacterBoundary(text, limit), kExpected[limit]) << limit;
  EXPECT_EQ(BoundedText("short", 100, 0), "short");
  EXPECT_EQ(BoundedText("short", 100, 7), "short\n… (7 more bytes left out)");
}

}  // namespace
