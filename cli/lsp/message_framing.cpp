/*
 * Cuts a byte stream into messages headed by a Content-Length line, and puts that header on
 * outgoing ones. Next gathers header lines through ReadHeaderLine, which takes single bytes from
 * NextByte, then copies the body in blocks out of the same buffer. They share buffer_ and
 * position_, so bytes read ahead wait there for the next call. Failures come back as the frame's
 * status.
 */
#include "lsp/message_framing.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kMaxHeaderLine = 4096;

bool StartsWithName(std::string_view line, std::string_view name) {
  if (line.size() < name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  }
  return true;
}

// The length of "Content-Length: N"; false for a bad number.
bool ParseLength(std::string_view value, size_t& length) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // At most 18 digits keep the value under 10^18, so the sum below cannot overflow a 64-bit
  // size_t.
  if (value.empty() || value.size() > 18) return false;
  length = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return false;
    length = length * 10 + static_cast<size_t>(c - '0');
  }
  return true;
}

}  // namespace

int FrameReader::NextByte() {
  if (position_ == buffer_.size()) {
    if (ended_) return -1;
    buffer_.resize(kReadChunk);
    const size_t got = read_(buffer_.data(), buffer_.size());
    buffer_.resize(got);
    position_ = 0;
    if (got == 0) {
      ended_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(buffer_[position_++]);
}

bool FrameReader::ReadHeaderLine(std::string& line) {
  line.clear();
  for (;;) {
    const int c = NextByte();
    if (c < 0) return !line.empty();
    if (c == '\n') break;
    // Bytes past the limit are dropped but still consumed up to the LF, so the next line starts
    // where it should.
    if (line.size() < kMaxHeaderLine) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

Frame FrameReader::Next() {
  Frame frame;
  std::string line;
  bool sawHeader = false;
  bool lengthKnown = false;
  bool lengthBad = false;
  size_t length = 0;
  for (;;) {
    if (!ReadHeaderLine(line)) {
      frame.status = sawHeader ? FrameStatus::Truncated : FrameStatus::End;
      return frame;
    }
    if (line.empty()) {
      // Blank lines between messages are no header block.
      if (!sawHeader) continue;
      break;
    }
    sawHeader = true;
    constexpr std::string_view kName = "content-length:";
    if (StartsWithName(line, kName)) {
      lengthKnown = ParseLength(std::string_view(line).substr(kName.size()), length);
      lengthBad = !lengthKnown;
    }
  }
  // With no length the body cannot be skipped, so the next call reads on from here as if at header
  // lines.
  if (!lengthKnown || lengthBad) {
    frame.status = FrameStatus::BadHeader;
    return frame;
  }
  const bool tooLarge = length > maxBody_;
  if (!tooLarge) frame.body.reserve(length);
  size_t remaining = length;
  while (remaining > 0) {
    // NextByte refills the used-up buffer but also takes a byte, so the position steps back to
    // leave it for the append. At the end of the input the buffer stays empty, and the test below
    // reports truncation.
    if (position_ == buffer_.size() && NextByte() >= 0) --position_;
    if (position_ == buffer_.size()) {
      frame.status = FrameStatus::Truncated;
      frame.body.clear();
      return frame;
    }
    const size_t take = std::min(remaining, buffer_.size() - position_);
    // An oversized body is still read through, one buffer at a time, so that the next frame starts
    // at its own header.
    if (!tooLarge) frame.body.append(buffer_, position_, take);
    position_ += take;
    remaining -= take;
  }
  frame.status = tooLarge ? FrameStatus::TooLarge : FrameStatus::Message;
  if (tooLarge) frame.body.clear();
  return frame;
}

std::string FrameMessage(std::string_view body) {
  std::string message = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  message.append(body);
  return message;
}
