/*
 * Runs the loop with a collector as its tracer, then settles the last instruction against the
 * clocks this run alone added.
 */
#include "engine/run_loop.h"
#include "engine/run_profile.h"

RunStatus RunController::ProfiledLoop(RunHooks& hooks, int64_t clockLimit, RunProfile& profile, RunResult& result) {
  const int64_t startClocks = machine_.clock.Total();
  ProfileCollector collector(profile);
  const RunStatus status = Loop(hooks, clockLimit, collector, result);
  collector.Finish(machine_.clock.Total() - startClocks);
  return status;
}
