#include "session/session_run_hooks.h"

#include "assembler/assembler.h"

SessionRunHooks::SessionRunHooks(const CAssembler& assembler) { breakpoints_.Take(assembler.index); }

void FollowedRunHooks::CallFollowers(bool memoryWritten) {
  for (RunFollower* follower : followers_) follower->AfterInstructionWrote(memoryWritten);
  if (RunFollower* late = late_.load(std::memory_order_acquire)) late->AfterInstructionWrote(memoryWritten);
}
