#pragma once
// A published machine plus a fresh instruction set per test.
#include <string>
#include <vector>

#include "isa/checker.h"
#include "isa/instruction.h"
#include "support/core_fixture.h"

class IsaFixture : public CoreFixture {
 protected:
  void TearDown() override {
    ClearInstructions();
    CoreFixture::TearDown();
  }

  // The records of the list, first of the file first.
  static std::vector<const CInstruction*> InFileOrder() {
    std::vector<const CInstruction*> records;
    for (const CInstruction* record = g_instructions; record != nullptr; record = record->next) {
      records.insert(records.begin(), record);
    }
    return records;
  }
};

// The prefix of the checker's messages for instruction T (opcode 0x1A) at stage 2.
inline const std::string kT2 = "命令 T (OpCode=1A), 第2ステージに\r\n";

// A one-instruction file whose stage 2 holds `steps`.
inline std::string StageTwoOf(const std::string& steps) { return "T\n\topcode 00011010\n\t2:" + steps + "\n"; }
