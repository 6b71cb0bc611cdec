// The generated decoder must analyse and elaborate against the shipped package P.
#include <gtest/gtest.h>

#include <string>

#include "decoder_fixture.h"
#include "ghdl_support.h"

namespace {

struct DecoderForm {
  int32_t pipelined;
  int32_t usedOnly;
};

class GhdlTest : public DecoderFixture, public ::testing::WithParamInterface<DecoderForm> {
 protected:
  // Runs `command` in the test's directory; its output goes to `log`.
  int Run(const std::string& command, std::string& log) { return RunIn(dir, command, log); }
};

// Checks one decoder form from loading the set to elaboration. Loading, checking and name lookups
// use ASSERT because the steps after them need their results.
TEST_P(GhdlTest, DecoderAnalysesAndElaborates) {
  if (!HaveGhdl()) {
    GTEST_SKIP() << "ghdl is not installed; the decoder is not checked as VHDL";
  }
  ASSERT_EQ(LoadInstructions(QUILLON_EXPORT_DATA_DIR "/kvt3.ops"), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  // front() is evaluated only when the assertion fails, so it never runs on an empty list.
  ASSERT_TRUE(messages.errors.empty()) << messages.errors.front();
  for (const char* pattern : {"NOP", "HALT", "LD AC arg", "MOV B AC", "ADD AC B", "ST AC (arg)", "DJNZ B label"}) {
    ASSERT_NE(FindInstruction(pattern), nullptr) << pattern;
  }

  const DecoderForm form = GetParam();
  const std::string text = Generate(form.pipelined, form.usedOnly);
  ASSERT_NE(text.find("-- ADD AC B"), std::string::npos);
  // The SUB AC arg comment must be absent with usedOnly 1 and present with 0, so a generator that
  // ignored the flag would fail in one of the two forms.
  EXPECT_EQ(text.find("-- SUB AC arg") == std::string::npos, form.usedOnly == 1);

  std::string log;
  // The package goes first on the command line because the decoder is analysed against it.
  // Elaboration below then needs both units in the library.
  ASSERT_EQ(Run("ghdl -a --ieee=synopsys '" QUILLON_HW_DIR "/kvt3_pkg.vhd' inst_decode.vhd", log), 0) << log;
  ASSERT_EQ(Run("ghdl -e --ieee=synopsys INST_DECODE", log), 0) << log;
}

INSTANTIATE_TEST_SUITE_P(Forms, GhdlTest,
                         ::testing::Values(DecoderForm{1, 1}, DecoderForm{1, 0}, DecoderForm{0, 1}, DecoderForm{0, 0}),
                         [](const ::testing::TestParamInfo<DecoderForm>& param) {
                           // Test names may hold only letters, digits and underscores, so the form
                           // is spelled out: {1, 0} becomes PipelinedAll.
                           return std::string(param.param.pipelined ? "Pipelined" : "Plain") +
                                  (param.param.usedOnly ? "UsedOnly" : "All");
                         });

}  // namespace
