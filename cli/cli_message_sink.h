#pragma once
// The command line's message boxes: every message goes to stderr, and the
// memory-range question is answered as --on-range-error says.
#include <cstdint>
#include <string>

#include "machine/messages.h"

class CliMessageSink : public MessageSink {
 public:
  // `stopOnRangeError` is the answer Yes (stop the program) to the range question.
  explicit CliMessageSink(bool stopOnRangeError = true);
  CliMessageSink(const CliMessageSink&) = delete;
  CliMessageSink& operator=(const CliMessageSink&) = delete;

  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

  // Messages and questions shown so far.
  int32_t Count() const { return count_; }

 private:
  bool stopOnRangeError_;
  int32_t count_ = 0;
  ScopedMessageSink installed_;  // for the sink's life
};
