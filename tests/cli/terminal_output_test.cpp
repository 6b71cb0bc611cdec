// What reaches a terminal from users' files.
#include "terminal_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalOutput, ControlBytesAreEscapedAndTextIsKept) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"\x1b[2J\x07", "\\x1B[2J\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\r\x1f\x7f", "\\x0D\\x1F\\x7F"},
      {"TAB\tand line\n", "TAB\tand line\n"},                           // the tool's own layout
      {"\x83\x65\x83\x58\x83\x67", "\x83\x65\x83\x58\x83\x67"},         // Shift-JIS bytes
      {"\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88", "\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88"},  // UTF-8
      {" ~\\x41", " ~\\x41"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlBytes(c.in), c.out) << c.in;
}

}  // namespace
