#include "engine/run_controller.h"

#include <chrono>
#include <optional>

#include "engine/control_step_trace.h"
#include "engine/run_loop.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

RunResult RunController::Run(RunHooks& hooks, const RunOptions& options) {
  std::optional<ScopedMessageSink> messages;
  if (options.messages != nullptr) messages.emplace(*options.messages, ScopedMessageSink::Scope::ThisThread);
  requests_.BeginDeferral();
  g_trackWrites = 0;
  compiled_.Build(machine_);
  history_ = options.history;
  const int64_t start = WallClockMs();
  const int64_t startClocks = machine_.clock.Total();
  const int64_t clockLimit =
      options.maxClocks > std::numeric_limits<int64_t>::max() - startClocks ? std::numeric_limits<int64_t>::max()
                                                                             : startClocks + options.maxClocks;
  RunResult result;
  if (options.tracer != nullptr) {
    TraceCollector collector(*options.tracer);
    result.status = Loop(hooks, clockLimit, collector, result);
  } else if (options.profile != nullptr) {
    result.status = ProfiledLoop(hooks, clockLimit, *options.profile, result);
  } else {
    NoTrace none;
    result.status = Loop(hooks, clockLimit, none, result);
  }
  requests_.EndDeferral();
  result.durationMs = WallClockMs() - start;
  return result;
}
