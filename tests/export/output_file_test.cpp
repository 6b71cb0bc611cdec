#include "export/output_file.h"

#include <gtest/gtest.h>

#include <string>

#include "file_support.h"
#include "support/core_fixture.h"
#include "text/display_text.h"

namespace {

class OutputFileTest : public CoreFixture {
 protected:
  // Whether a read-only file can still be opened for writing, as it can for
  // root on Linux and under Wine: file permissions then protect nothing.
  bool PermissionsAreIgnored() const {
    const std::string probe = dir.File("probe");
    WriteBytes(probe, "x");
    std::filesystem::permissions(probe, std::filesystem::perms::owner_read);
    const bool writable = std::ofstream(probe, std::ios::app).is_open();
    std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
    std::filesystem::remove(probe);
    return writable;
  }

  TempDir dir;
};

TEST_F(OutputFileTest, CommitReplacesTheTargetAndLeavesNoTemporary) {
  const std::string file = dir.File("out.txt");
  WriteBytes(file, "old contents that are longer");
  COutputFile output;
  ASSERT_EQ(output.Open(file), 1);
  output.Write("new\r\n");
  output.Write(std::string("\0x", 2));
  EXPECT_EQ(ReadBytes(file), "old contents that are longer");  // untouched until the commit
  ASSERT_EQ(output.Commit(), 1);
  EXPECT_EQ(ReadBytes(file), std::string("new\r\n\0x", 7));
  EXPECT_EQ(dir.Names(), std::set<std::string>{"out.txt"});
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(OutputFileTest, AbandonedWriteKeepsTheEarlierFile) {
  const std::string file = dir.File("kvt3.mif");
  WriteBytes(file, "good");
  {
    COutputFile output;
    ASSERT_EQ(output.Open(file), 1);
    output.Write("half");
  }
  EXPECT_EQ(ReadBytes(file), "good");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"kvt3.mif"});
  EXPECT_TRUE(messages.errors.empty());
}

TEST_F(OutputFileTest, UnwritableTargetsAreReportedByName) {
  std::filesystem::create_directory(dir.path / "sub");
  const std::string sjisName = dir.File("missing/\x83\x65\x83\x58\x83\x67.vhd");  // テスト in Shift-JIS
  for (const std::string& file : {dir.File("sub"), dir.File("missing/out.vhd"), sjisName, std::string()}) {
    messages.errors.clear();
    EXPECT_EQ(WriteWholeFile(file, "x"), 0) << file;
    ASSERT_EQ(messages.errors.size(), 1u) << file;
    EXPECT_NE(messages.errors[0].find(DecodeForDisplay(file)), std::string::npos) << messages.errors[0];
    EXPECT_TRUE(IsValidUtf8(messages.errors[0]));
  }
  EXPECT_EQ(dir.Names(), std::set<std::string>{"sub"});
}

TEST_F(OutputFileTest, ReadOnlyTargetIsNotReplaced) {
  if (PermissionsAreIgnored()) {
    GTEST_SKIP() << "file permissions do not apply to this user";
  }
  const std::string file = dir.File("locked.csv");
  WriteBytes(file, "keep");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_EQ(WriteWholeFile(file, "new"), 0);
  EXPECT_EQ(ReadBytes(file), "keep");
  EXPECT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"locked.csv"});
}

}  // namespace
