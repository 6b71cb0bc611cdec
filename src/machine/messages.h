#pragma once
// How the core reaches the user's message boxes without knowing about windows.
//
// Texts are UTF-8, ready for display (user bytes already decoded). Both boxes
// carry the error icon. The GUI installs a sink that shows real boxes (and
// marshals calls from the run thread); the CLI and tests install their own.
#include <string>

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Error box with one OK button.
  virtual void ShowError(const std::string& text) = 0;
  // Question with Yes and No; true means Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
};

// Writes every message to stderr and answers questions with a fixed answer.
class StderrMessageSink : public MessageSink {
 public:
  explicit StderrMessageSink(bool answer = true) : answer_(answer) {}
  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

 private:
  bool answer_;
};

// Installs `sink` (nullptr restores the stderr default) and returns the previous
// one, for a sink that stays for the life of the process; a sink for a while
// is installed with ScopedMessageSink.
MessageSink* SetMessageSink(MessageSink* sink);
// The calling thread's sink while it has one (ScopedMessageSink::Scope::ThisThread),
// otherwise the process's.
MessageSink& CurrentMessageSink();

// Installs a sink for as long as the guard lives, then puts back the one
// before. Process-wide by default: the front end's sink, a test's. ThisThread
// installs it for the calling thread only, so a thread that borrows the
// front end's sink for a while (a run recording its answers) never changes
// what the other threads see. Guards of one scope nest on one thread.
class ScopedMessageSink {
 public:
  enum class Scope { Process, ThisThread };

  explicit ScopedMessageSink(MessageSink& sink, Scope scope = Scope::Process);
  ~ScopedMessageSink();
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  Scope scope_;
  MessageSink* previous_;
};

void ShowErrorMessage(const std::string& text);
bool AskYesNoMessage(const std::string& text);

// printf-style formatting for message texts.
std::string FormatText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
