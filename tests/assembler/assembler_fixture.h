/*
 * Gives each test a loaded instruction set and a fresh assembler on top of CoreFixture, whose
 * setup runs first and whose teardown runs last. Tests call Assemble and then look at the result,
 * the flag, the rows and the machine's memory.
 */
#pragma once
// A published machine, a small instruction set and an assembler for one test.
#include <string>

#include "assembler/assembler.h"
#include "isa/instruction.h"
#include "support/core_fixture.h"

// The last entries provoke errors: NOSIZE has no nbyte, ZERO and NEG have unusable ones, and BIG's
// opcode is 8006 hex, above 7FFF.
inline constexpr const char kTestInstructionSet[] =
    "LD AC (arg)\n\topcode 00010010\n\tnbyte 2\n\n"
    "LD AC arg\n\topcode 00010011\n\tnbyte 2\n\n"
    "JMP label\n\topcode 00100000\n\tnbyte 3\n\n"
    "CALL arg\n\topcode 00100001\n\tnbyte 3\n\n"
    "HALT\n\topcode 00000001\n\tnbyte 1\n\n"
    "NOP arg\n\topcode 00000010\n\tnbyte 1\n\n"
    "NOSIZE\n\topcode 00000011\n\n"
    "ZERO\n\topcode 00000100\n\tnbyte 0\n\n"
    "NEG\n\topcode 00000101\n\tnbyte -2\n\n"
    "BIG\n\topcode 1000000000000110\n\tnbyte 1\n";

class AssemblerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    ASSERT_EQ(LoadInstructionsFromText(kTestInstructionSet), 1);
  }
  void TearDown() override {
    ClearInstructions();
    CoreFixture::TearDown();
  }

  // Passes' result; `assembled` holds the flag.
  int32_t Assemble(const std::string& program) { return assembler.AssembleText(program, assembled); }

  CAssembler assembler;
  // Starts as neither 0 nor 1, so a flag that was never written shows up.
  int32_t assembled = -1;
};
