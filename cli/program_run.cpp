#include "program_run.h"

#include "cli_session.h"

bool IsLineStart(const CliSession& session, int32_t address) {
  return session.Assembler().FindAddress(address) != nullptr;
}

bool RunProgram(CliSession& session, const ProgramRunOptions& options, RunResult& result) {
  if (!session.Reset()) return false;
  for (int32_t address : options.breakpoints) {
    if (AddressIndexEntry* entry = session.Assembler().FindAddress(address)) entry->breakpoint = 1;
  }
  // Nothing follows the instructions: the command line shows no panels.
  if (session.BeginRun() != RunStart::Started) return false;
  RunOptions runOptions;
  runOptions.maxClocks = options.maxClocks;
  SteadyPaceClock steadyClock;
  const RunPace pace{options.paceHz, options.paceClock != nullptr ? options.paceClock : &steadyClock};
  if (options.paceHz > 0) runOptions.pace = &pace;
  runOptions.tracer = options.tracer;
  runOptions.profile = options.profile;
  result = session.Run(runOptions);
  session.EndRun();
  return true;
}
