#include "engine/run_controller.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/control_step_trace.h"
#include "engine/run_loop.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"
#include "machine/out_of_line.h"

namespace {

int64_t WallClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs `loop` with its stack at one place within a page, whoever calls it.
// Where the loop's frame lies in a page changes its speed by up to a tenth
// (its stores and the machine's loads can meet in the low twelve address
// bits), and without this that place depends on how deep the caller is: the
// window's run and a headless run of the same code differed so.
template <class Loop>
QUILLON_OUT_OF_LINE RunStatus AtOnePlaceInPage(Loop loop) {
#if defined(__GNUC__) || defined(__clang__)
  constexpr uintptr_t kPage = 4096;
  char here = 0;
  const uintptr_t below = reinterpret_cast<uintptr_t>(&here) % kPage;
  volatile char* padding = static_cast<volatile char*>(__builtin_alloca(below));
  if (below > 0) padding[0] = here;
#endif
  return loop();
}

}  // namespace

RunStatus RunController::FullSpeedLoop(RunHooks& hooks, int64_t clockLimit, RunResult& result) {
  NoTrace none;
  return Loop(hooks, clockLimit, none, result);
}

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
    result.status = AtOnePlaceInPage([&] { return FullSpeedLoop(hooks, clockLimit, result); });
  }
  requests_.EndDeferral();
  result.durationMs = WallClockMs() - start;
  return result;
}
