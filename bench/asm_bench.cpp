/*
 * Times the assembler on text built in memory, with the instruction set loaded from text as well.
 * One benchmark loads a small set once and times only the assembly of a long mixed program. The
 * other repeats both the load and the assembly, so the cost of following a long alias chain counts
 * wherever it is paid. Both publish a machine context before loading and clear the instruction set
 * at the end.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

const char kInstructionSet[] =
    "LD AC (arg)\n\topcode 00010010\n\tnbyte 2\n\n"
    "LD AC arg\n\topcode 00010011\n\tnbyte 2\n\n"
    "ADD AC B\n\topcode 00010101\n\tnbyte 1\n\n"
    "JMP label\n\topcode 00100000\n\tnbyte 3\n\n"
    "HALT\n\topcode 00000001\n\tnbyte 1\n";

// 501 lines of labels, instructions, data, comments and empty lines: 501 bytes.
std::string MakeProgram() {
  std::string program;
  // Each round adds ten lines and ten bytes: LD 2, ADD 1, JMP 3, db 1, dw 2 and the last ADD 1.
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    program += "loop" + n + ":\tLD AC,($" + std::to_string(10 + i) + ")   # fetch\n";
    program += "\tADD AC, B\n";
    program += "# block " + n + " & more\n";
    program += "\n";
    // 7 and 50 share no factor, so each loop label is a target once, some ahead and some behind:
    // round 1 jumps to loop7, round 8 to loop6.
    program += "\tJMP loop" + std::to_string((i * 7) % 50) + "+1\n";
    program += "d" + n + ": db 'A'\n";
    program += "\tdw -" + n + "\n";
    program += "next" + n + ":\n";
    program += "\t# spacer\n";
    program += "\tADD AC,B   # again\n";
  }
  program += "\tHALT\n";
  return program;
}

void BM_Assemble500Lines(benchmark::State& state) {
  CMachine machine;
  std::vector<int32_t> writtenAddresses;
  PublishMachineContext(machine, writtenAddresses);
  StderrMessageSink sink;
  // Declared after the sink, so it is destroyed before the sink it refers to.
  const ScopedMessageSink installed(sink);
  LoadInstructionsFromText(kInstructionSet);
  const std::string program = MakeProgram();
  CAssembler assembler;
  int32_t assembled = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(assembler.AssembleText(program, assembled));
  }
  // Checked outside the loop to keep the test out of the timing.
  if (!assembled) state.SkipWithError("the program did not assemble");
  ClearInstructions();
}
BENCHMARK(BM_Assemble500Lines)->Unit(benchmark::kMicrosecond);

// Loading a chain of aliases, each naming the one before, and assembling three
// lines that use its far end.
void BM_LoadAndAssembleThroughAliasChain(benchmark::State& state) {
  CMachine machine;
  std::vector<int32_t> writtenAddresses;
  PublishMachineContext(machine, writtenAddresses);
  StderrMessageSink sink;
  const ScopedMessageSink installed(sink);
  const int length = static_cast<int>(state.range(0));
  std::string instructions = "BASE\n\topcode 1\n\tnbyte 1\n";
  for (int i = 0; i < length; ++i) {
    // A0 names BASE and A2 names A1. The length must be at least 1, or the program would use A-1.
    const std::string target = i == 0 ? std::string("BASE") : "A" + std::to_string(i - 1);
    instructions += "\nA" + std::to_string(i) + "\n\talias " + target + "\n";
  }
  const std::string last = "\tA" + std::to_string(length - 1) + "\n";
  const std::string program = last + last + last;
  CAssembler assembler;
  int32_t assembled = 0;
  for (auto _ : state) {
    LoadInstructionsFromText(instructions);
    benchmark::DoNotOptimize(assembler.AssembleText(program, assembled));
  }
  if (!assembled) state.SkipWithError("the program did not assemble");
  ClearInstructions();
}
BENCHMARK(BM_LoadAndAssembleThroughAliasChain)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
