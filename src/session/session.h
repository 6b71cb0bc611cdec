#pragma once
// What the window and the command line share: the loaded and checked instruction
// set, the one machine (published in the machine context while the session
// lives), the assembler and what the last assembly left, the run controller, the
// memory snapshot and the written-address list, with the operations both front
// ends take. Nothing here draws; the callers redraw around these steps.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "engine/execution_timeline.h"
#include "engine/machine_commands.h"
#include "engine/run_controller.h"
#include "machine/machine.h"
#include "session/machine_context_scope.h"
#include "session/session_run_hooks.h"

class ControlStepTracer;

// What BeginRun did.
enum class RunStart {
  Started,
  Refused,        // busy, or no program assembled (the message has been shown)
  AlreadyHalted,  // H is set and no instruction is in progress: nothing runs
};

// The two memory ranges a memory CSV pairs, one line per address.
struct MemoryCsvRanges {
  int32_t first = 400;
  int32_t second = 450;
  int32_t count = 50;
};

class Session {
 public:
  // Publishes the machine; a second live session aborts.
  Session();
  // Empties the assembler and the instruction set, then withdraws the machine.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // --- Files; both refuse (false, nothing changes) while busy.
  // Reads and checks the instruction definition file: false when it could not
  // be read or defines an opcode twice. Check messages do not make it fail. On
  // success the machine takes the new highest opcode and the assembler is
  // emptied; memory, registers and the assembled flag are left as they are.
  bool LoadInstructionSet(const std::string& path);
  // Assembles the program into memory. True when all passes succeeded (the
  // listing is to be refilled); the memory snapshot is taken then. Assembled()
  // tells whether the program may run (no two lines at one address).
  bool AssembleProgram(const std::string& path);

  // --- Run control. Reset, Step and Run refuse while busy, and without an
  // assembled program (after the message).
  // Shows "アセンブルが成功していません" and returns false without one.
  bool CheckAssembled() const;
  std::optional<RunStatus> Reset();
  // One instruction with the written-address list recorded, or the rest of
  // the one in progress; while halted with none in progress nothing runs and
  // the status is AlreadyHalted. A traced step drops the history: nothing
  // before it can be gone back to.
  std::optional<StepResult> Step(ControlStepTracer* tracer = nullptr);
  // Whether a run may start, and its start: busy from here to EndRun, the
  // breakpoints taken as they stand, and the run flag set before the run
  // thread starts, so an early Stop is not lost. An instruction in progress
  // finishes first even when one of its stages set H. The followers are
  // called after every instruction, in their order, on the run thread (when
  // each takes only memory, after those that changed memory and now and then).
  // With `mayFollowLater`, FollowFromNow can add one more, called after them,
  // before the run thread starts or during the run.
  RunStart BeginRun(std::vector<RunFollower*> followers = {}, bool mayFollowLater = false);
  // Run thread, after BeginRun: the run loop, while the run flag is set, after
  // the rest of the instruction in progress.
  RunResult Run(const RunOptions& options = {}) { return timeline_->Run(*runHooks_, options); }
  // Window thread, after BeginRun: `follower`, which takes only memory,
  // follows the run from the next instruction on; at most once a run.
  void FollowFromNow(RunFollower& follower) {
    if (busy_ && followedHooks_ != nullptr) followedHooks_->FollowFromNow(follower);
  }
  // The run's end has been handled: no longer busy.
  void EndRun() { busy_ = false; }
  void RequestStop() { controller_->RequestStop(); }  // any thread
  // Register and memory edits, safe during a run (they wait for its next gap).
  MachineRequestQueue& Requests() { return controller_->Requests(); }
  // --- Control steps and going back; all refuse while busy, and without an
  // assembled program (after the message).
  // One stage of the current instruction, fetching it first at its start.
  std::optional<ControlStepOutcome> StepStage();
  // Back to the start of the last instruction that began, or to before the
  // last stage that ran; false when there is nothing before.
  bool BackOneInstruction();
  bool BackOneStage();
  bool CanGoBack() const { return !busy_ && timeline_->CanGoBack(); }
  // The instruction in progress, its stages and the clock count to show.
  const ControlStepper& Stepper() const { return timeline_->Stepper(); }
  int64_t DisplayClock() const { return timeline_->DisplayClock(); }
  // Listing row of the instruction in progress, or of PC without one.
  int32_t CurrentRow() const;
  // On by default. Off, runs and steps keep no history and nothing goes back;
  // on again, history begins at the next Reset or assembly.
  void SetHistoryRecording(bool on) { timeline_->SetRecording(on); }

  // From BeginRun until EndRun; the files and the commands that change the
  // machine refuse meanwhile.
  bool Busy() const { return busy_; }

  // Memory snapshot := memory; the views compare against it to mark changes.
  void TakeMemorySnapshot();
  const std::array<uint8_t, kMemorySize>& MemorySnapshot() const { return snapshot_; }
  // Addresses written by the last stepped instruction, newest first.
  const std::vector<int32_t>& WrittenAddresses() const { return writtenAddresses_; }

  // Listing row of the line that starts at `address`, -1 when none does.
  int32_t RowAt(int32_t address) const;
  int32_t PcRow() const { return RowAt(machine_.GetRegister("PC")); }

  // --- Exports: each checks its input (a message, 0 and nothing written at the
  // first problem), then writes; 1 on success.
  int32_t ExportMif(const std::string& fileName);
  // `usedOnly` needs an assembled program.
  int32_t ExportInstDecode(const std::string& fileName, bool pipelined, bool usedOnly) const;
  // From the memory snapshot, not the live memory.
  int32_t ExportMemoryCsv(const std::string& fileName, const MemoryCsvRanges& ranges) const;

  CMachine& Machine() { return machine_; }
  const CMachine& Machine() const { return machine_; }
  CAssembler& Assembler() { return assembler_; }
  const CAssembler& Assembler() const { return assembler_; }
  bool Assembled() const { return assembled_ != 0; }

 private:
  CMachine machine_;
  std::vector<int32_t> writtenAddresses_;
  MachineContextScope context_{machine_, writtenAddresses_};
  CAssembler assembler_;
  // Apart from the machine: with its opcode table next to the machine's state
  // the run loop measured some 6% slower.
  std::unique_ptr<RunController> controller_ = std::make_unique<RunController>(machine_);
  std::unique_ptr<ExecutionTimeline> timeline_ = std::make_unique<ExecutionTimeline>(machine_, *controller_);
  int32_t assembled_ = 0;
  bool busy_ = false;
  // Apart too, made at every BeginRun: the run thread reads its breakpoint
  // table after every instruction.
  std::unique_ptr<SessionRunHooks> runHooks_;
  FollowedRunHooks* followedHooks_ = nullptr;  // runHooks_, when a run may be followed
  std::array<uint8_t, kMemorySize> snapshot_{};
};
