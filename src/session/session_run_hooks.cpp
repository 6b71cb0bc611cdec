#include "session/session_run_hooks.h"

#include "assembler/assembler.h"

void SessionRunHooks::Take(const CAssembler& assembler, RunFollower* follower) {
  breakpoints_.Take(assembler.index);
  follower_ = follower;
}
