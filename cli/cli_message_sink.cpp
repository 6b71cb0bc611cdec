#include "cli_message_sink.h"

#include <cstdio>

#include "terminal_output.h"

namespace {

// Message texts end their lines with CR LF for the message box; a terminal wants LF.
void WriteMessage(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  out += '\n';
  PrintText(stderr, out);
}

}  // namespace

CliMessageSink::CliMessageSink(bool stopOnRangeError)
    : stopOnRangeError_(stopOnRangeError), installed_(*this) {}

void CliMessageSink::ShowError(const std::string& text) {
  ++count_;
  WriteMessage(text);
}

bool CliMessageSink::AskYesNo(const std::string& text) {
  ++count_;
  // The answer in the words of the message's own buttons.
  WriteMessage(text + (stopOnRangeError_ ? "\n[はい]" : "\n[いいえ]"));
  return stopOnRangeError_;
}
