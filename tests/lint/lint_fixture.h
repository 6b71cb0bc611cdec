#pragma once
// An instruction set read from text and checked, for the lint's analyses.
#include <string>
#include <vector>

#include "isa/checker.h"
#include "isa/instruction.h"
#include "lint/lint.h"
#include "support/core_fixture.h"

class LintFixture : public CoreFixture {
 protected:
  void TearDown() override {
    ClearInstructions();
    CoreFixture::TearDown();
  }

  // Reads and checks `ops`; the test fails if either reports a fault.
  void Load(const std::string& ops) {
    ASSERT_EQ(LoadInstructionsFromText(ops), 1);
    ASSERT_EQ(CheckControlSteps(), 1);
    ASSERT_TRUE(messages.errors.empty()) << messages.errors.front();
  }

  std::vector<LintWarning> Warnings() const { return LintInstructionSet(g_instructions, machine.registers); }
};

// The fetch every instruction of these tests begins with.
inline const std::string kFetch = "\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n";

// An instruction of one byte: its header, opcode (8 binary digits), fetch and `steps`.
inline std::string Instruction(const std::string& name, const std::string& opcode, const std::string& steps) {
  return name + "\n\topcode " + opcode + "\n\tnbyte 1\n" + kFetch + steps + "\n";
}
