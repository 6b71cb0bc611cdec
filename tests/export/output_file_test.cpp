#include "export/output_file.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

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
    // Append mode opens for writing without truncating, so the attempt itself changes nothing.
    const bool writable = std::ofstream(probe, std::ios::app).is_open();
    // Some platforms refuse to delete a read-only file, so the rights come back first. The probe
    // has to go because tests compare the full list of names.
    std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
    std::filesystem::remove(probe);
    return writable;
  }

  TempDir dir;
};

TEST_F(OutputFileTest, CommitReplacesTheTargetAndLeavesNoTemporary) {
  const std::string file = dir.File("out.txt");
  WriteBytes(file, "old contents that are longer");
  OutputFile output;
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
    OutputFile output;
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
  // The targets are a directory, a file in a missing folder, the same with a name that is not
  // UTF-8, and an empty name.
  for (const std::string& file : {dir.File("sub"), dir.File("missing/out.vhd"), sjisName, std::string()}) {
    messages.errors.clear();
    EXPECT_EQ(WriteWholeFile(file, "x"), 0) << file;
    ASSERT_EQ(messages.errors.size(), 1u) << file;
    // Messages are UTF-8, so the name is looked up in its decoded form and not as raw bytes. For
    // the empty name this search succeeds on any text, and the count above is the real check.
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
  // On POSIX, renaming a new file over this one needs rights on the directory only, so it would
  // succeed. The refusal therefore has to come from the target's own permissions.
  EXPECT_EQ(WriteWholeFile(file, "new"), 0);
  EXPECT_EQ(ReadBytes(file), "keep");
  EXPECT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"locked.csv"});
}

#if !defined(_WIN32)

namespace fs = std::filesystem;

TEST_F(OutputFileTest, LinkedTargetsAreWrittenThroughAndTheLinksStay) {
  fs::create_directory(dir.path / "out");
  WriteBytes(dir.path / "out" / "real.mif", "old");
  fs::create_symlink("out/real.mif", dir.path / "kvt3.mif");   // relative to the link's folder
  fs::create_symlink(dir.path / "kvt3.mif", dir.path / "chain.mif");  // a link to a link
  // The file it points to does not exist yet but its folder does, so writing through the link
  // creates the file.
  fs::create_symlink("out/new.vhd", dir.path / "dangling.vhd");

  EXPECT_EQ(WriteWholeFile(dir.File("kvt3.mif"), "first"), 1);
  EXPECT_EQ(WriteWholeFile(dir.File("chain.mif"), "second"), 1);
  EXPECT_EQ(WriteWholeFile(dir.File("dangling.vhd"), "made"), 1);

  EXPECT_TRUE(messages.errors.empty());
  for (const char* link : {"kvt3.mif", "chain.mif", "dangling.vhd"}) {
    EXPECT_TRUE(fs::is_symlink(dir.path / link)) << link;
  }
  // Both kvt3.mif and chain.mif end at this file, so the later write is the one that remains.
  EXPECT_EQ(ReadBytes(dir.path / "out" / "real.mif"), "second");
  EXPECT_EQ(ReadBytes(dir.path / "out" / "new.vhd"), "made");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"out", "kvt3.mif", "chain.mif", "dangling.vhd"}));
  std::set<std::string> inOut;
  for (const auto& entry : fs::directory_iterator(dir.path / "out")) inOut.insert(entry.path().filename().string());
  EXPECT_EQ(inOut, (std::set<std::string>{"real.mif", "new.vhd"})) << "no temporary left beside the file";
}

TEST_F(OutputFileTest, LinkLoopsAndLinksIntoMissingFoldersAreReported) {
  // The two links point at each other, so following them never reaches a file.
  fs::create_symlink("b.csv", dir.path / "a.csv");
  fs::create_symlink("a.csv", dir.path / "b.csv");
  fs::create_symlink("nowhere/x.csv", dir.path / "lost.csv");
  for (const char* name : {"a.csv", "lost.csv"}) {
    messages.errors.clear();
    EXPECT_EQ(WriteWholeFile(dir.File(name), "x"), 0) << name;
    ASSERT_EQ(messages.errors.size(), 1u) << name;
    EXPECT_NE(messages.errors[0].find(name), std::string::npos) << messages.errors[0];
  }
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.csv", "b.csv", "lost.csv"}));
}

// As many links as the system follows itself, and no more.
TEST_F(OutputFileTest, AChainOfFortyLinksIsWrittenThroughAndFortyOneAreRefused) {
  WriteBytes(dir.path / "real.mif", "old");
  std::string target = "real.mif";
  for (int i = 40; i >= 1; --i) {
    const std::string link = "link" + std::to_string(i) + ".mif";
    fs::create_symlink(target, dir.path / link);
    target = link;
  }
  EXPECT_EQ(WriteWholeFile(dir.File("link1.mif"), "new"), 1);
  EXPECT_EQ(ReadBytes(dir.path / "real.mif"), "new");
  EXPECT_TRUE(messages.errors.empty());
  fs::create_symlink("link1.mif", dir.path / "link0.mif");
  EXPECT_EQ(WriteWholeFile(dir.File("link0.mif"), "more"), 0);
  EXPECT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(ReadBytes(dir.path / "real.mif"), "new");
  EXPECT_TRUE(fs::is_symlink(dir.path / "link0.mif"));
}

TEST_F(OutputFileTest, FileWithOtherNamesIsOverwrittenInPlace) {
  const fs::path file = dir.path / "MemData.csv";
  WriteBytes(file, "a longer old content");
  fs::create_hard_link(file, dir.path / "copy.csv");
  {
    OutputFile output;
    ASSERT_EQ(output.Open(file.string()), 1);
    output.Write("new");
    EXPECT_EQ(ReadBytes(file), "a longer old content") << "nothing changes before the commit";
    ASSERT_EQ(output.Commit(), 1);
  }
  EXPECT_EQ(ReadBytes(dir.path / "copy.csv"), "new");
  EXPECT_EQ(fs::hard_link_count(file), 2u);
  {
    OutputFile abandoned;
    ASSERT_EQ(abandoned.Open(file.string()), 1);
    abandoned.Write("half");
  }
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"MemData.csv", "copy.csv"}));
}

TEST_F(OutputFileTest, ReplacementKeepsModeOwnerAndGroup) {
  const fs::path real = dir.path / "real.vhd";
  WriteBytes(real, "old");
  fs::create_symlink("real.vhd", dir.path / "inst_decode.vhd");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  // Only root may give a file away; others keep their own owner and group.
  const bool root = geteuid() == 0;
  const uid_t owner = root ? 4321 : geteuid();
  const gid_t group = root ? 4322 : getegid();
  ASSERT_EQ(::chown(real.c_str(), owner, group), 0);

  for (const fs::path& target : {real, dir.path / "inst_decode.vhd"}) {
    ASSERT_EQ(WriteWholeFile(target.string(), "new"), 1) << target;
    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u) << target;
    EXPECT_EQ(after.st_uid, owner) << target;
    EXPECT_EQ(after.st_gid, group) << target;
  }
  EXPECT_EQ(ReadBytes(real), "new");
}

// A file with other names is overwritten in place; when the new content cannot
// be stored whole, the old one stays under every name.
TEST_F(OutputFileTest, FileWithOtherNamesKeepsItsContentBeyondTheFileSizeLimit) {
  const fs::path file = dir.path / "MemData.csv";
  const std::string old(3000, 'o');
  WriteBytes(file, old);
  fs::create_hard_link(file, dir.path / "copy.csv");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit low = before;
  low.rlim_cur = 4096;  // ulimit -f 8
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  const int32_t written = WriteWholeFile(file.string(), std::string(10000, 'n'));
  setrlimit(RLIMIT_FSIZE, &before);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(ReadBytes(dir.path / "copy.csv"), old);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"MemData.csv", "copy.csv"}));
}

TEST_F(OutputFileTest, FileWithOtherNamesKeepsItsContentOnAFullDisk) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system takes root";
  const fs::path small = dir.path / "small";
  fs::create_directory(small);
  if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "the mount of a 64 KiB tmpfs was refused: " << std::strerror(errno);
  }
  const fs::path file = small / "kvt3.mif";
  const std::string old(20000, 'o');
  WriteBytes(file, old);
  fs::create_hard_link(file, small / "copy.mif");
  const int32_t written = WriteWholeFile(file.string(), std::string(200000, 'n'));
  const std::string kept = ReadBytes(small / "copy.mif");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(small)) names.insert(entry.path().filename().string());
  ::umount2(small.c_str(), MNT_DETACH);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(messages.errors.size(), 1u);
  EXPECT_EQ(kept, old);
  EXPECT_EQ(names, (std::set<std::string>{"kvt3.mif", "copy.mif"}));
}

#endif

}  // namespace
