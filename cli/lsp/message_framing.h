#pragma once
// The base protocol's framing: header lines ending in CR LF ("Content-Length: N"),
// an empty line, then N bytes of JSON. A reader that cannot trust a header says
// so and goes on with what follows, so one bad message never ends the server.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

enum class FrameStatus {
  Message,    // `body` holds one message
  End,        // the input ended between messages
  BadHeader,  // no usable Content-Length; the header block was dropped
  TooLarge,   // longer than the limit; the body was read and dropped
  Truncated,  // the input ended inside a message
};

struct Frame {
  FrameStatus status = FrameStatus::End;
  std::string body;
};

class FrameReader {
 public:
  // `read` fills up to `size` bytes and returns how many; 0 at the end of the input.
  using ReadFunction = std::function<size_t(char* buffer, size_t size)>;
  FrameReader(ReadFunction read, size_t maxBody) : read_(std::move(read)), maxBody_(maxBody) {}

  Frame Next();

 private:
  int NextByte();
  // False at the end of the input. A line longer than the header limit is cut.
  bool ReadHeaderLine(std::string& line);

  ReadFunction read_;
  size_t maxBody_;
  std::string buffer_;
  size_t position_ = 0;
  bool ended_ = false;
};

// The message with its header.
std::string FrameMessage(std::string_view body);
