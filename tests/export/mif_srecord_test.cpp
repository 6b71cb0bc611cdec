// An independent MIF reader must see exactly the bytes the assembler wrote into memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "assembler/assembler.h"
#include "file_support.h"
#include "isa/checker.h"
#include "isa/instruction.h"
#include "support/core_fixture.h"

namespace {

// The shell's status is 0 only when the tool was found and ran, so a missing tool leads to a skip
// and not to a failure.
bool HaveSrecCat() { return std::system("srec_cat -VERSion > /dev/null 2>&1") == 0; }

class MifSrecordTest : public CoreFixture {
 protected:
  // The instruction set is reached through free functions and not owned by the fixture, so it is
  // cleared here for the next test.
  void TearDown() override {
    ClearInstructions();
    CoreFixture::TearDown();
  }

  TempDir dir;
};

TEST_F(MifSrecordTest, ReadBackImageEqualsAssembledMemory) {
  if (!HaveSrecCat()) {
    GTEST_SKIP() << "srec_cat is not installed; the MIF file is not read back";
  }
  ASSERT_EQ(LoadInstructions(QUILLON_EXPORT_DATA_DIR "/kvt3.ops"), 1);
  ASSERT_EQ(CheckControlSteps(), 1);
  // Unwritten addresses keep this byte, so the image shows which addresses the file names.
  constexpr uint8_t kUnwritten = 0xEE;
  // This must come before Assemble, which writes the program's bytes over the fill.
  std::memset(machine.memory, kUnwritten, sizeof machine.memory);
  CAssembler assembler;
  int32_t assembled = 0;
  ASSERT_EQ(assembler.Assemble(QUILLON_EXPORT_DATA_DIR "/sum.asm", assembled), 1);
  ASSERT_EQ(assembled, 1);
  ASSERT_EQ(assembler.WriteMif(dir.File("kvt3.mif")), 1);
  ASSERT_TRUE(messages.errors.empty()) << messages.errors.front();

  // The range 0 to 0x200 excludes its end, so the image has exactly 512 bytes. Gaps in the MIF
  // file are filled with the same 0xEE as untouched memory, so both sides agree there.
  const std::string command = "cd '" + dir.path.string() +
                              "' && srec_cat kvt3.mif -mif -fill 0xEE 0 0x200 -o image.bin -binary > srec.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(dir.path / "srec.log");
  const std::string image = ReadBytes(dir.path / "image.bin");
  ASSERT_EQ(image.size(), static_cast<size_t>(kMemorySize));
  int32_t written = 0;
  for (int32_t address = 0; address < kMemorySize; ++address) {
    const auto byte = static_cast<uint8_t>(image[static_cast<size_t>(address)]);
    EXPECT_EQ(byte, machine.memory[address]) << "address " << address;
    written += machine.memory[address] != kUnwritten;
  }
  // Guards against an empty program, for which the loop above would pass too. A program byte equal
  // to 0xEE would not be counted.
  EXPECT_EQ(written, 22);
}

}  // namespace
