/*
 * Routes error texts and questions to the sink in force. CurrentMessageSink tries the calling
 * thread's pointer, then the process-wide one, then the stderr default. ScopedMessageSink swaps
 * one of these pointers and restores it on destruction. The pointers own nothing, so a sink must
 * outlive its installation.
 */
#include "machine/messages.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

StderrMessageSink& DefaultSink() {
  static StderrMessageSink sink;
  return sink;
}

std::atomic<MessageSink*> g_sink{nullptr};
thread_local MessageSink* tThreadSink = nullptr;

}  // namespace

void StderrMessageSink::ShowError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

bool StderrMessageSink::AskYesNo(const std::string& text) {
  std::fprintf(stderr, "%s [%s]\n", text.c_str(), answer_ ? "Yes" : "No");
  return answer_;
}

MessageSink* SetMessageSink(MessageSink* sink) { return g_sink.exchange(sink); }

MessageSink& CurrentMessageSink() {
  if (tThreadSink != nullptr) return *tThreadSink;
  MessageSink* sink = g_sink.load();
  return sink ? *sink : DefaultSink();
}

ScopedMessageSink::ScopedMessageSink(MessageSink& sink, Scope scope)
    : scope_(scope), previous_(scope == Scope::Process ? g_sink.exchange(&sink) : std::exchange(tThreadSink, &sink)) {}

ScopedMessageSink::~ScopedMessageSink() {
  if (scope_ == Scope::Process) {
    g_sink.store(previous_);
  } else {
    // Restores the pointer of the thread running the destructor, so a ThisThread guard must end on
    // the thread that created it.
    tThreadSink = previous_;
  }
}

void ShowErrorMessage(const std::string& text) { CurrentMessageSink().ShowError(text); }

bool AskYesNoMessage(const std::string& text) { return CurrentMessageSink().AskYesNo(text); }

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up the copy, leaving args for the real pass. "abc" gives 3 and needs 4 bytes
  // with the terminator; a failure (negative) yields an empty text.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);
  return text;
}
