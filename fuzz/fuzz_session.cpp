// An instruction set and a program together, split at a line "%%": load and
// check, assemble, generate every export, run with both answers to a memory
// range error, and single-step. A run traced and the same run untraced must end
// in the same machine state; the stepped instructions record each written
// address once and inside memory.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assembler.h"
#include "engine/control_step_trace.h"
#include "engine/machine_commands.h"
#include "engine/run_controller.h"
#include "export/memory_csv.h"
#include "export/vhdl_decoder.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

constexpr std::string_view kSeparator = "\n%%\n";
// A run ends after the instruction that reaches this many clocks...
constexpr int64_t kRunClocks = 2000;
// ...and a traced run is stopped after this many control steps, which only an
// instruction that loops over its stages reaches; the untraced run is left out then.
constexpr int64_t kTracedStepCap = 6000;
constexpr int kSteps = 8;

class AnsweringSink : public MessageSink {
 public:
  void ShowError(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return stopOnRangeError; }
  bool stopOnRangeError = true;
};

class CountingHooks : public RunHooks {
 public:
  void AfterInstruction() override { ++instructions; }
  bool HasBreakpoint(int32_t) override { return false; }
  int64_t instructions = 0;
};

class CappedTracer : public ControlStepTracer {
 public:
  explicit CappedTracer(RunController& controller) : controller_(controller) {}
  void OnControlStep(const ControlStepRecord& record) override {
    if (record.stage < 0) std::abort();
    if (++steps == kTracedStepCap) controller_.RequestStop();
  }
  int64_t steps = 0;

 private:
  RunController& controller_;
};

struct MachineState {
  std::vector<int32_t> values;
  uint32_t flags = 0;
  int32_t halt = 0;
  int64_t clocks = 0;
  std::array<uint8_t, kMemorySize> memory{};
  RunStatus status = RunStatus::Stopped;
  bool limit = false;

  bool operator==(const MachineState&) const = default;
};

struct Setup {
  Setup() {
    PublishMachineContext(machine, writtenAddresses);
    SetMessageSink(&sink);
    char pattern[] = "/tmp/quillon-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder = pattern;
  }
  ~Setup() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  std::string File(const char* name) const { return (folder / name).string(); }

  CMachine machine;
  std::vector<int32_t> writtenAddresses;
  AnsweringSink sink;
  CAssembler assembler;
  std::filesystem::path folder;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

// Every register, the flags and the memory as the program left them, the clock at 0.
void Restore(CMachine& machine, const std::array<uint8_t, kMemorySize>& program) {
  for (int32_t& value : machine.registers.values) value = 0;
  machine.registers.nextValues = machine.registers.values;
  std::memcpy(machine.memory, program.data(), kMemorySize);
  g_flags = 0;
  g_nextFlags = 0;
  ResetMachine(machine);
}

MachineState Capture(const CMachine& machine, const RunResult& result) {
  MachineState state;
  state.values = machine.registers.values;
  state.flags = g_flags;
  state.halt = machine.halt;
  state.clocks = machine.clock.Total();
  std::memcpy(state.memory.data(), machine.memory, kMemorySize);
  state.status = result.status;
  state.limit = result.clockLimitReached;
  return state;
}

RunResult RunOnce(CMachine& machine, RunHooks& hooks, ControlStepTracer* tracer, RunController& controller) {
  RunOptions options;
  options.maxClocks = kRunClocks;
  options.tracer = tracer;
  controller.SetRunFlag();
  return controller.Run(hooks, options);
}

// CSV ranges from the input itself, so that both good and bad ones are tried.
void WriteCsv(const Setup& setup, const std::string_view input) {
  const auto byte = [&input](size_t i) { return i < input.size() ? static_cast<uint8_t>(input[i]) : uint8_t{0}; };
  const int32_t first = byte(0) * 2;
  const int32_t second = byte(1) * 2;
  const int32_t count = byte(2) % 40;
  WriteMemoryCsv(std::span<const uint8_t, kMemorySize>(setup.machine.memory, kMemorySize), first, second, count,
                 setup.File("MemData.csv"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  CMachine& machine = setup.machine;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find(kSeparator);
  const std::string ops(input.substr(0, split));
  const std::string program(split == std::string_view::npos ? std::string_view()
                                                            : input.substr(split + kSeparator.size()));

  setup.sink.stopOnRangeError = true;
  if (LoadInstructionsFromText(ops) == 0) return 0;
  CheckControlSteps();
  machine.maxOpcode = g_maxOpcode;
  std::memset(machine.memory, 0, kMemorySize);
  int32_t assembled = 0;
  const int32_t passed = setup.assembler.AssembleText(program, assembled);
  for (int32_t pipelined = 0; pipelined <= 1; ++pipelined) {
    for (int32_t usedOnly = 0; usedOnly <= 1; ++usedOnly) {
      const std::string decoder = BuildInstDecode(g_instructions, pipelined, usedOnly);
      Require(decoder.find("INST_DECODE") != std::string::npos);
    }
  }
  if (!passed || !assembled) return 0;
  setup.assembler.WriteMif(setup.File("kvt3.mif"));

  std::array<uint8_t, kMemorySize> image{};
  std::memcpy(image.data(), machine.memory, kMemorySize);
  int64_t safeSteps = kSteps;
  for (const bool stop : {true, false}) {
    setup.sink.stopOnRangeError = stop;
    RunController controller(machine);
    Restore(machine, image);
    CountingHooks tracedHooks;
    CappedTracer tracer(controller);
    const RunResult traced = RunOnce(machine, tracedHooks, &tracer, controller);
    if (tracer.steps >= kTracedStepCap) {
      safeSteps = 0;  // an instruction that loops over its stages: stepping it would take long
      continue;
    }
    const MachineState afterTrace = Capture(machine, traced);
    WriteCsv(setup, input);

    Restore(machine, image);
    CountingHooks plainHooks;
    const RunResult plain = RunOnce(machine, plainHooks, nullptr, controller);
    Require(Capture(machine, plain) == afterTrace);
    Require(plainHooks.instructions == tracedHooks.instructions);
    // Stepping goes no further than the runs went (to the instruction that
    // failed, if one did), so no instruction that loops over its stages is met.
    safeSteps = std::min(safeSteps, tracedHooks.instructions + (traced.clockLimitReached ? 0 : 1));
  }

  Restore(machine, image);
  for (int64_t i = 0; i < safeSteps; ++i) {
    const StepResult step = StepMachine(machine);
    for (size_t k = 0; k < setup.writtenAddresses.size(); ++k) {
      const int32_t address = setup.writtenAddresses[k];
      Require(address >= 0 && address < kMemorySize);
      for (size_t j = 0; j < k; ++j) Require(setup.writtenAddresses[j] != address);
    }
    if (step.pc < 0) break;
  }
  return 0;
}
