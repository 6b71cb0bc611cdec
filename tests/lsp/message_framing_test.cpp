// Reading framed messages: what each kind of header block gives, and that the
// reader goes on after a bad one.
#include "lsp/message_framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Hands the input over a few bytes at a time, as a pipe may.
std::vector<Frame> ReadAll(const std::string& input, size_t chunk = 3) {
  // The callback captures this by reference, so each call goes on where the last one stopped.
  size_t position = 0;
  // The second argument is the largest body the reader accepts, here 16 bytes; the 18-byte body
  // among the cases is refused because of it.
  FrameReader reader(
      [&](char* buffer, size_t size) {
        // At the end of the input the remaining length makes this 0, which is how the reader
        // learns that nothing more will come.
        const size_t take = std::min({size, chunk, input.size() - position});
        input.copy(buffer, take, position);
        position += take;
        return take;
      },
      16);
  std::vector<Frame> frames;
  for (;;) {
    Frame frame = reader.Next();
    if (frame.status == FrameStatus::End) break;
    // Read before the frame is moved from. A truncated frame is kept in the result but ends the
    // loop, while End is not kept at all.
    const bool last = frame.status == FrameStatus::Truncated;
    frames.push_back(std::move(frame));
    if (last) break;
  }
  return frames;
}

struct FramingCase {
  const char* name;
  std::string input;
  std::vector<FrameStatus> statuses;
  std::vector<std::string> bodies;
};

class FramingTest : public testing::TestWithParam<FramingCase> {};

TEST_P(FramingTest, ReadsEachFrameAsItsHeaderSays) {
  const FramingCase& c = GetParam();
  const std::vector<Frame> frames = ReadAll(c.input);
  // This must stop the test on a mismatch, since the loop indexes both lists by frame. The bodies
  // are indexed the same way, so a case needs one for each status, empty where no message was
  // read.
  ASSERT_EQ(frames.size(), c.statuses.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].status, c.statuses[i]) << i;
    EXPECT_EQ(frames[i].body, c.bodies[i]) << i;
  }
}

using S = FrameStatus;
// After a bad or oversized frame the reader must find the next header: the too-large body is 18
// bytes, and the message behind it is still read whole. A body cut short, 4 bytes of 10, yields
// Truncated and none of its bytes. Blank lines before a header are skipped, and those left at the
// end count as a plain end.
INSTANTIATE_TEST_SUITE_P(
    Headers, FramingTest,
    testing::Values(
        FramingCase{"two_messages", "Content-Length: 2\r\n\r\n{}Content-Length: 4\r\n\r\nnull", {S::Message, S::Message},
                    {"{}", "null"}},
        FramingCase{"other_headers_and_case",
                    "content-length:3\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n[1]",
                    {S::Message}, {"[1]"}},
        FramingCase{"bare_line_feeds", "Content-Length: 2\n\n{}", {S::Message}, {"{}"}},
        FramingCase{"no_length_then_good", "Content-Type: x\r\n\r\nContent-Length: 2\r\n\r\n{}",
                    {S::BadHeader, S::Message}, {"", "{}"}},
        FramingCase{"bad_number", "Content-Length: 2x\r\n\r\n", {S::BadHeader}, {""}},
        FramingCase{"huge_number", "Content-Length: 99999999999999999999999\r\n\r\n", {S::BadHeader}, {""}},
        FramingCase{"too_large_then_good", "Content-Length: 18\r\n\r\n{\"a\":\"0123456789\"}Content-Length: 2\r\n\r\n{}",
                    {S::TooLarge, S::Message}, {"", "{}"}},
        FramingCase{"ends_in_the_body", "Content-Length: 10\r\n\r\n{\"a\"", {S::Truncated}, {""}},
        FramingCase{"ends_in_the_header", "Content-Length: 10\r\n", {S::Truncated}, {""}},
        FramingCase{"blank_lines_between", "\r\n\r\nContent-Length: 2\r\n\r\n{}\r\n", {S::Message}, {"{}"}}),
    [](const testing::TestParamInfo<FramingCase>& param) { return std::string(param.param.name); });

TEST(FrameMessage, CountsTheBodyInBytes) {
  // The character takes 3 bytes in UTF-8 and the two quotes one each, hence 5 and not 3.
  EXPECT_EQ(FrameMessage("\"あ\""), "Content-Length: 5\r\n\r\n\"あ\"");
}

}  // namespace
