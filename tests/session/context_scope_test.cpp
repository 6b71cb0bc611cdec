// The machine context belongs to one live session at a time.
#include "machine/machine_context.h"
#include "session_fixture.h"

namespace {

TEST(ContextScope, PublishesTheSessionsMachineAndWithdrawsItAtTheEnd) {
  {
    Session session;
    EXPECT_EQ(g_machine, &session.Machine());
    EXPECT_EQ(g_memory, session.Machine().memory);
    EXPECT_EQ(g_writtenAddresses, &session.WrittenAddresses());
    EXPECT_GE(g_mdrIndex, 0);
  }
  EXPECT_EQ(g_machine, nullptr);
  EXPECT_EQ(g_memory, nullptr);
  EXPECT_EQ(g_writtenAddresses, nullptr);
  // Once withdrawn, a new session may publish again.
  Session next;
  EXPECT_EQ(g_machine, &next.Machine());
}

TEST(ContextScopeDeathTest, ASecondLiveSessionAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Session first;
        Session second;
      },
      "already published");
}

}  // namespace
