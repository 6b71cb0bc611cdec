// The scoped message sink: process-wide guards nest and put the sink before
// back; a guard for one thread changes nothing the other threads see.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "machine/messages.h"

namespace {

class NamedSink : public MessageSink {
 public:
  void ShowError(const std::string& text) override { shown.push_back(text); }
  bool AskYesNo(const std::string&) override { return true; }
  std::vector<std::string> shown;
};

TEST(ScopedMessageSinkTest, ProcessGuardsNestAndRestoreTheSinkBefore) {
  MessageSink* const before = &CurrentMessageSink();
  NamedSink outer;
  NamedSink inner;
  {
    const ScopedMessageSink outerInstalled(outer);
    {
      const ScopedMessageSink innerInstalled(inner);
      ShowErrorMessage("a");
    }
    ShowErrorMessage("b");
  }
  EXPECT_EQ(&CurrentMessageSink(), before);
  EXPECT_EQ(inner.shown, std::vector<std::string>{"a"});
  EXPECT_EQ(outer.shown, std::vector<std::string>{"b"});
}

TEST(ScopedMessageSinkTest, AThreadGuardIsSeenByItsThreadAlone) {
  NamedSink process;
  NamedSink borrowed;
  const ScopedMessageSink processInstalled(process);
  std::thread other([&] {
    const ScopedMessageSink mine(borrowed, ScopedMessageSink::Scope::ThisThread);
    ShowErrorMessage("on the other thread");
    // A process-wide guard inside does not reach past the thread's own sink.
    NamedSink later;
    const ScopedMessageSink laterInstalled(later);
    ShowErrorMessage("still the thread's");
  });
  other.join();
  ShowErrorMessage("on this thread");
  EXPECT_EQ(borrowed.shown, (std::vector<std::string>{"on the other thread", "still the thread's"}));
  EXPECT_EQ(process.shown, std::vector<std::string>{"on this thread"});
}

}  // namespace
