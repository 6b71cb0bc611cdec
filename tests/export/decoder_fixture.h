#pragma once
// A machine with an instruction set loaded from .ops text, and the decoder generated from it.
#include <gtest/gtest.h>

#include <string>

#include "export/vhdl_decoder.h"
#include "file_support.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "support/core_fixture.h"

class DecoderFixture : public CoreFixture {
 protected:
  void TearDown() override {
    ClearInstructions();
    CoreFixture::TearDown();
  }

  // Loads and compiles `ops`; the set must be free of errors.
  void LoadSet(const std::string& ops) {
    ASSERT_EQ(LoadInstructionsFromText(ops), 1);
    ASSERT_EQ(CheckControlSteps(), 1);
    ASSERT_TRUE(messages.errors.empty()) << messages.errors.front();
  }

  // The decoder file as GenerateInstDecode writes it.
  std::string Generate(int32_t pipelined, int32_t usedOnly, const std::string& name = "inst_decode.vhd") {
    const std::string file = dir.File(name);
    EXPECT_EQ(GenerateInstDecode(file, pipelined, usedOnly), 1);
    return ReadBytes(file);
  }

  TempDir dir;
};
