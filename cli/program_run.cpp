#include "program_run.h"

#include "assembler/breakpoint_table.h"
#include "session.h"

namespace {

// The run thread's hooks: nothing to show, breakpoints from the address index.
class BreakpointHooks : public RunHooks {
 public:
  explicit BreakpointHooks(const CAssembler& assembler) { breakpoints_.Take(assembler.index); }
  void AfterInstruction() override {}
  bool HasBreakpoint(int32_t pc) override { return breakpoints_.Has(pc); }

 private:
  BreakpointTable breakpoints_;
};

}  // namespace

bool IsLineStart(const CliSession& session, int32_t address) {
  return session.Assembler().FindAddress(address) != nullptr;
}

bool RunProgram(CliSession& session, const ProgramRunOptions& options, RunResult& result) {
  if (!session.Reset()) return false;
  for (int32_t address : options.breakpoints) {
    if (AddressIndexEntry* entry = session.Assembler().FindAddress(address)) entry->breakpoint = 1;
  }
  BreakpointHooks hooks(session.Assembler());
  RunOptions runOptions;
  runOptions.maxClocks = options.maxClocks;
  SteadyPaceClock steadyClock;
  const RunPace pace{options.paceHz, options.paceClock != nullptr ? options.paceClock : &steadyClock};
  if (options.paceHz > 0) runOptions.pace = &pace;
  runOptions.tracer = options.tracer;
  runOptions.profile = options.profile;
  session.SetRunFlag();
  result = session.Run(hooks, runOptions);
  return true;
}
