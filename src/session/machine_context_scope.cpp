/*
 * Ties publishing the machine context to an object's lifetime and starts each owner with cleared
 * flags.
 */
#include "session/machine_context_scope.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "machine/machine_context.h"

namespace {

std::atomic<bool> g_scopeLive{false};

}  // namespace

MachineContextScope::MachineContextScope(CMachine& machine, std::vector<int32_t>& writtenAddresses) {
  // Testing and claiming in one atomic step lets only one of two racing constructors pass.
  if (g_scopeLive.exchange(true)) {
    std::fputs("MachineContextScope: a machine is already published\n", stderr);
    std::abort();
  }
  PublishMachineContext(machine, writtenAddresses);
  g_flags = 0;
  g_nextFlags = 0;
}

MachineContextScope::~MachineContextScope() {
  // Withdrawn before the claim is released, or a new owner's pointers could be wiped.
  WithdrawMachineContext();
  g_scopeLive.store(false);
}
