/*
 * Takes the breakpoints when a run's hooks are made, chooses how often followers are called, and
 * passes each call on to them.
 */
#include "session/session_run_hooks.h"

#include <algorithm>

#include "assembler/assembler.h"

SessionRunHooks::SessionRunHooks(const CAssembler& assembler) { breakpoints_.Take(assembler.index); }

// `calls_` is computed from the member, as the parameter has been moved from; `followers_` must
// therefore stay declared before it. An empty list counts as memory-only.
FollowedRunHooks::FollowedRunHooks(const CAssembler& assembler, std::vector<RunFollower*> followers)
    : SessionRunHooks(assembler),
      followers_(std::move(followers)),
      calls_(std::all_of(followers_.begin(), followers_.end(),
                         [](const RunFollower* follower) { return follower->TakesOnlyMemory(); })
                 ? Calls::AfterWritesAndNowAndThen
                 : Calls::EveryInstruction) {}

void FollowedRunHooks::CallFollowers(bool memoryWritten) {
  for (RunFollower* follower : followers_) follower->AfterInstructionWrote(memoryWritten);
  if (RunFollower* late = late_.load(std::memory_order_acquire)) late->AfterInstructionWrote(memoryWritten);
}
