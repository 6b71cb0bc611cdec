// An instruction set and a program together, split at a line "%%", through the
// session as the front ends use it: load and check, assemble, every export, runs
// with both answers to a memory range error, and single steps. A run traced and
// the same run untraced must end in the same machine state; the stepped
// instructions record each written address once and inside memory.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control_step_trace.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"
#include "session/session.h"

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

class CountingHooks : public RunFollower {
 public:
  void AfterInstruction() override { ++instructions; }
  int64_t instructions = 0;
};

class CappedTracer : public ControlStepTracer {
 public:
  explicit CappedTracer(Session& session) : session_(session) {}
  void OnControlStep(const ControlStepRecord& record) override {
    if (record.stage < 0) std::abort();
    if (++steps == kTracedStepCap) session_.RequestStop();
  }
  int64_t steps = 0;

 private:
  Session& session_;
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
    SetMessageSink(&sink);
    // In memory where the system offers it: every input writes six files.
    std::error_code error;
    const bool shm = std::filesystem::is_directory("/dev/shm", error);
    std::string pattern = shm ? "/dev/shm/quillon-fuzz-XXXXXX" : "/tmp/quillon-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
  }
  ~Setup() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  std::string File(const char* name) const { return (folder / name).string(); }
  std::string Write(const char* name, std::string_view bytes) const {
    const std::string path = File(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    return path;
  }

  AnsweringSink sink;
  Session session;
  std::filesystem::path folder;
};

void Require(bool condition) {
  if (!condition) std::abort();
}

// Every register, the flags and the memory as the program left them, then Reset.
void Restore(Session& session) {
  CMachine& machine = session.Machine();
  for (int32_t& value : machine.registers.values) value = 0;
  machine.registers.nextValues = machine.registers.values;
  std::memcpy(machine.memory, session.MemorySnapshot().data(), kMemorySize);
  Require(session.Reset().has_value());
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

RunResult RunOnce(Session& session, RunFollower& hooks, ControlStepTracer* tracer) {
  RunOptions options;
  options.maxClocks = kRunClocks;
  options.tracer = tracer;
  Require(session.BeginRun({&hooks}) == RunStart::Started);
  const RunResult result = session.Run(options);
  session.EndRun();
  return result;
}

// CSV ranges from the input itself, so that both good and bad ones are tried.
MemoryCsvRanges CsvRanges(const std::string_view input) {
  const auto byte = [&input](size_t i) { return i < input.size() ? static_cast<uint8_t>(input[i]) : uint8_t{0}; };
  return {byte(0) * 2, byte(1) * 2, byte(2) % 40};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  Session& session = setup.session;
  CMachine& machine = session.Machine();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find(kSeparator);
  const std::string_view ops = input.substr(0, split);
  const std::string_view program =
      split == std::string_view::npos ? std::string_view() : input.substr(split + kSeparator.size());

  setup.sink.stopOnRangeError = true;
  if (!session.LoadInstructionSet(setup.Write("in.ops", ops))) return 0;
  std::memset(machine.memory, 0, kMemorySize);
  const bool passed = session.AssembleProgram(setup.Write("in.asm", program));
  for (const bool pipelined : {false, true}) {
    session.ExportInstDecode(setup.File("inst_decode.vhd"), pipelined, session.Assembled());
  }
  if (!passed || !session.Assembled()) return 0;
  session.ExportMif(setup.File("kvt3.mif"));
  session.ExportMemoryCsv(setup.File("MemData.csv"), CsvRanges(input));

  int64_t safeSteps = kSteps;
  for (const bool stop : {true, false}) {
    setup.sink.stopOnRangeError = stop;
    Restore(session);
    CountingHooks tracedHooks;
    CappedTracer tracer(session);
    const RunResult traced = RunOnce(session, tracedHooks, &tracer);
    if (tracer.steps >= kTracedStepCap) {
      safeSteps = 0;  // an instruction that loops over its stages: stepping it would take long
      continue;
    }
    const MachineState afterTrace = Capture(machine, traced);

    Restore(session);
    CountingHooks plainHooks;
    const RunResult plain = RunOnce(session, plainHooks, nullptr);
    Require(Capture(machine, plain) == afterTrace);
    Require(plainHooks.instructions == tracedHooks.instructions);
    // Stepping goes no further than the runs went (to the instruction that
    // failed, if one did), so no instruction that loops over its stages is met.
    safeSteps = std::min(safeSteps, tracedHooks.instructions + (traced.clockLimitReached ? 0 : 1));
  }

  Restore(session);
  for (int64_t i = 0; i < safeSteps; ++i) {
    const std::optional<StepResult> step = session.Step();
    Require(step.has_value());
    const std::vector<int32_t>& written = session.WrittenAddresses();
    for (size_t k = 0; k < written.size(); ++k) {
      Require(written[k] >= 0 && written[k] < kMemorySize);
      for (size_t j = 0; j < k; ++j) Require(written[j] != written[k]);
    }
    if (step->pc < 0) break;
  }
  return 0;
}
