// Reading a grading suite and judging a case's run against its expectation.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

#include "command_support.h"
#include "grade_report.h"
#include "grade_suite.h"
#include "grade_verdict.h"
#include "process_pool.h"
#include "text/display_text.h"

namespace {

// Follows grading from the suite's text to the report. The fixture's tests write a suite into a
// temporary folder beside the program files it names and read it back through ReadGradeSuite,
// checking either the cases it yields or the end of the error. The verdict tests start no process:
// they build a ProcessResult by hand, pass it with a case to JudgeCase and check kind, differences
// and message. The last tests turn verdicts and totals into an exit status and the report formats.
// Messages are compared literally, so a change of wording has to be made here too.
class GradeSuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests of the fixture can run at the same
    // time without sharing files.
    folder_ = std::filesystem::temp_directory_path() /
              ("quillon_grade_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "p.asm") << "\tHALT\n";
    // The folder and the FIFO carry a program's extension, so only their file type can give them
    // away. Opening a FIFO to read normally waits for a writer, so a reader that opened it before
    // looking at its type would hang the test.
    std::filesystem::create_directory(folder_ / "folder.asm");
#if !defined(_WIN32)
    mkfifo((folder_ / "fifo.asm").c_str(), 0600);
#endif
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Overwrites suite.json on each call, so one test can read many suites. The unnamed stream is
  // closed at the end of its statement, which puts the text on disk before it is read. The 1000 is
  // the clock limit for cases that give none.
  bool Read(const std::string& text, GradeSuite& suite, std::string& error) {
    const std::filesystem::path path = folder_ / "suite.json";
    std::ofstream(path) << text;
    return ReadGradeSuite(path.string(), "program", 1000, suite, error);
  }

  std::filesystem::path folder_;
};

TEST_F(GradeSuiteTest, ReadsEveryFieldAndDefaults) {
  GradeSuite suite;
  std::string error;
  ASSERT_TRUE(Read(R"({"cases": [
      {"name": "a", "program": "p.asm", "max_clocks": 50, "on_range_error": "skip",
       "expect": {"status": "limit", "clocks": {"min": 3, "max": 9}, "registers": {"PC": -1},
                  "flags": {"H": 1}, "memory": {"1FE": "0102", "0": "AA"}}},
      {"name": "b", "program": "p.asm"}]})",
                   suite, error))
      << error;
  ASSERT_EQ(suite.cases.size(), 2u);
  const GradeCase& a = suite.cases[0];
  EXPECT_EQ(a.file, (folder_ / "p.asm").string());
  EXPECT_EQ(a.maxClocks, 50);
  EXPECT_FALSE(a.stopOnRangeError);
  EXPECT_TRUE(a.expect.statusLimit);
  EXPECT_EQ(a.expect.minClocks, 3);
  EXPECT_EQ(a.expect.maxClocks, 9);
  EXPECT_EQ(a.expect.registers.at("PC"), -1);
  ASSERT_EQ(a.expect.memory.size(), 2u);
  // The suite names 1FE before 0, yet the lower address is expected first. The keys are
  // hexadecimal: two bytes at 1FE fill 510 and 511, the last two of the 512 bytes.
  EXPECT_EQ(a.expect.memory[0].address, 0);
  EXPECT_EQ(a.expect.memory[1].address, 0x1FE);
  EXPECT_EQ(a.expect.memory[1].bytes, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(suite.cases[1].maxClocks, 1000);
  EXPECT_TRUE(suite.cases[1].stopOnRangeError);
}

TEST_F(GradeSuiteTest, AFolderIsNoSuite) {
  GradeSuite suite;
  std::string error;
  EXPECT_FALSE(ReadGradeSuite(folder_.string(), "program", 1000, suite, error));
  EXPECT_TRUE(error.ends_with(": is a folder, not a suite file")) << error;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Clang reports its sanitizers through __has_feature, GCC through the __SANITIZE macros. Either
// way the next test is dropped, because sanitizers reserve huge ranges of address space and cannot
// work under the limit it sets.
#define QUILLON_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLON_SANITIZED 1
#endif

#if !defined(_WIN32) && !defined(QUILLON_SANITIZED)
TEST_F(GradeSuiteTest, ASuiteTooLargeForTheMemoryIsRefusedWithAMessage) {
  {
    // The inner block closes the file before memory is measured and the suite is read.
    std::ofstream out(folder_ / "big.json");
    out << "{\"cases\": [";
    // Each case has its own name, so a repeated name cannot be the reason for the refusal. At some
    // 45 bytes a case the text is about 9 MB.
    for (int i = 0; i < 200000; ++i) out << (i > 0 ? ",\n" : "") << R"({"name": "case )" << i << R"(", "program": "p.asm"})";
    out << "]}";
  }
  // Room for far less than the document: the address space in use now and 32 MiB.
  size_t pages = 0;
  // The first number in statm is the size of the whole address space in pages, hence the
  // multiplication by the page size below.
  std::ifstream("/proc/self/statm") >> pages;
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
  rlimit low = before;
  low.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (32u << 20);
  // A soft limit already below the wanted one would be raised by the call that follows, so the
  // test steps aside.
  if (before.rlim_cur != RLIM_INFINITY && before.rlim_cur < low.rlim_cur) GTEST_SKIP() << "the address space is limited already";
  ASSERT_EQ(setrlimit(RLIMIT_AS, &low), 0);
  GradeSuite suite;
  std::string error;
  // The result is only stored while the limit is low. Checking it here could make the test
  // framework allocate, and a fatal assertion would return with the limit still in force for the
  // tests that follow.
  const bool read = ReadGradeSuite((folder_ / "big.json").string(), "program", 1000, suite, error);
  setrlimit(RLIMIT_AS, &before);
  EXPECT_FALSE(read);
  EXPECT_TRUE(error.ends_with("big.json: too large to read in the memory there is")) << error;
}
#endif

TEST_F(GradeSuiteTest, NamesTheCaseAndFieldOfEachFault) {
  const struct {
    const char* text;
    const char* message;  // the end of the error
  } kCases[] = {
      {R"({"tests": []})", R"(missing field "cases")"},
      {R"({"cases": [{"name": "a", "program": "p.asm", "expect": {"status": "halted"}}]})",
       R"(case 1 ("a").expect.status: neither a status code nor "limit")"},
      {R"({"cases": [{"name": "a", "program": "p.asm", "expect": {"flags": {"Z": 2}}}]})",
       R"(case 1 ("a").expect.flags.Z: 2 is outside 0 to 1)"},
      {R"({"cases": [{"name": "a", "program": "p.asm", "expect": {"memory": {"1FF": "0102"}}}]})",
       R"(case 1 ("a").expect.memory.1FF: runs past the end of memory (1FF))"},
      {R"({"cases": [{"name": "a", "program": "p.asm", "expect": {"memory": "00"}}]})",
       R"(case 1 ("a").expect.memory: not 1024 hexadecimal digits)"},
      {R"({"cases": [{"name": "a", "program": "p.asm", "expected": {}}]})", R"(case 1 ("a"): unknown field "expected")"},
      {R"({"cases": [{"name": "a", "program": "p.asm", "max_clocks": 0}]})",
       R"(case 1 ("a").max_clocks: 0 is outside 1 to 9223372036854775807)"},
      {R"({"cases": [{"name": "a", "program": "p.asm"}, {"name": "a", "program": "p.asm"}]})",
       R"(case 2 ("a"): the name of case 1 again)"},
      {R"({"cases": [{"program": "p.asm"}]})", R"(case 1: missing field "name")"},
      {R"({"cases": [{"name": "a", "program": "p.asm"}], "case": []})", R"(suite.json: unknown field "case")"},
      {R"({"cases": [{"name": "a", "program": "p.asm", "expect": {"clocks": {"min": 10, "max": 9}}}]})",
       R"(case 1 ("a").expect.clocks: min 10 is above max 9, so no run can pass)"},
      {R"({"cases": [{"name": "a\u0000b", "program": "p.asm"}]})", R"(case 1.name: holds a NUL character)"},
      {R"({"cases": [{"name": "a", "program": "p.asm\u0000.txt"}]})", R"(case 1 ("a").program: holds a NUL character)"},
      {R"({"cases": [{"name": "a", "program": "folder.asm"}]})", R"(folder.asm" is a folder, not a file)"},
#if !defined(_WIN32)
      {R"({"cases": [{"name": "a", "program": "fifo.asm"}]})", R"(fifo.asm" is a FIFO, not a file)"},
#endif
  };
  // Suite and error are new in each round, so no row can pass on what an earlier one left behind.
  for (const auto& c : kCases) {
    GradeSuite suite;
    std::string error;
    EXPECT_FALSE(Read(c.text, suite, error)) << c.text;
    EXPECT_TRUE(error.ends_with(c.message)) << error;
  }
}

// Gives a run that started and exited with 0. Tests that need a timeout, a signal or dropped
// output change the result afterwards.
ProcessResult Finished(const std::string& out, const std::string& err = {}) {
  ProcessResult run;
  run.started = true;
  run.exitCode = 0;
  run.out = out;
  run.err = err;
  return run;
}

// Builds the 1024 digits of a memory dump, all zero but for the given ones. A byte takes two
// digits, so address 0x40 begins at digit 128 and "5A0113" sets 0x40 to 0x42. The digits must fit
// before the end, or the string grows.
std::string Memory(int32_t address, const std::string& bytes) {
  std::string memory(1024, '0');
  memory.replace(static_cast<size_t>(address) * 2, bytes.size(), bytes);
  return memory;
}

TEST(GradeVerdict, ListsEachDifferenceInTheReportsOrder) {
  GradeCase c;
  c.expect.status = 1;
  c.expect.maxClocks = 10;
  // X matches the report and must not be listed; only AC, with 7 for 8, is a difference.
  c.expect.registers = {{"X", 5}, {"AC", 8}};
  c.expect.flags = {{"Z", 1}};
  // The first byte at 040 agrees, so the difference is reported from 041 on: 0012 against 0113.
  // The byte at 080 meets the dump's zero fill.
  c.expect.memory = {{0x40, {0x5A, 0x00, 0x12}}, {0x80, {0x01}}};
  const std::string out = R"({"status": 0, "clocks": 12, "registers": {"AC": 7, "X": 5}, "flags": {"Z": 0},
                              "memory": ")" + Memory(0x40, "5A0113") + "\"}";
  const CaseVerdict verdict = JudgeCase(c, Finished(out, "message\r\n"), 1);
  EXPECT_EQ(verdict.kind, VerdictKind::Fail);
  EXPECT_EQ(verdict.differences,
            (std::vector<std::string>{"status expected 1 got 0", "clocks expected at most 10 got 12",
                                      "AC expected 8 got 7", "Z expected 1 got 0", "memory 041 expected 0012 got 0113",
                                      "memory 080 expected 01 got 00"}));
  EXPECT_EQ(verdict.message, "message");
  // Two of the six differences are written out and the other four counted; the message follows
  // without its line end.
  EXPECT_EQ(VerdictSummary(verdict, 2), "status expected 1 got 0, clocks expected at most 10 got 12 and 4 more; message");
}

TEST(GradeVerdict, PassesTheLimitAndFailsWithoutAReport) {
  GradeCase c;
  c.expect.statusLimit = true;
  // Equal bounds ask for exactly 100 clocks, so 99 misses only the minimum.
  c.expect.minClocks = 100;
  c.expect.maxClocks = 100;
  EXPECT_EQ(JudgeCase(c, Finished(R"({"status": "limit", "clocks": 100})"), 1).kind, VerdictKind::Pass);
  EXPECT_EQ(JudgeCase(c, Finished(R"({"status": 1, "clocks": 99})"), 1).differences,
            (std::vector<std::string>{"status expected limit got 1", "clocks expected at least 100 got 99"}));

  // Exit code 0 does not help a run without a report: the case fails, and what it wrote to stderr
  // explains why.
  const CaseVerdict missing = JudgeCase(c, Finished("", "cannot open\n"), 1);
  EXPECT_EQ(missing.kind, VerdictKind::Fail);
  EXPECT_EQ(missing.message, "cannot open");

  // The output is empty here as well, but the timeout takes precedence over the missing report.
  ProcessResult killed = Finished("");
  killed.timedOut = true;
  EXPECT_EQ(JudgeCase(c, killed, 2.5).kind, VerdictKind::Timeout);
  // A default-built result lacks the start that Finished records, which is an error and not a
  // failed case.
  EXPECT_EQ(JudgeCase(c, ProcessResult{}, 1).kind, VerdictKind::Error);
}

TEST(GradeVerdict, ARunEndedByASignalIsAnErrorThatNamesIt) {
  ProcessResult crashed = Finished("", "half a message\n");
  crashed.exitCode = -1;
  // Number and name are both set by hand, so the expected text does not depend on how the platform
  // numbers its signals.
  crashed.signal = 24;
  crashed.signalName = "SIGXCPU";
  const CaseVerdict verdict = JudgeCase(GradeCase{}, crashed, 1);
  EXPECT_EQ(verdict.kind, VerdictKind::Error);
  EXPECT_EQ(verdict.message, "quillon-cli run was ended by SIGXCPU\nhalf a message");
}

TEST(GradeVerdict, MessagesAreCutOnACharacterWithANoteOfWhatWasLeftOut) {
  // A looping range error: its message again and again, cut off by the pool.
  const std::string line = "範囲外のメモリアドレス 512(0x0200) を読み書きしようとしています。\n";
  std::string err;
  while (err.size() < (1u << 20)) err += line;
  err.resize((1u << 20) - 1);  // inside a character
  ProcessResult run = Finished("", err);
  // Bytes the pool has already dropped; the note must add them to those cut from the message.
  run.errLeftOut = 5000;
  const CaseVerdict verdict = JudgeCase(GradeCase{}, run, 1);
  EXPECT_LE(verdict.message.size(), kMessageLimit);
  EXPECT_TRUE(IsValidUtf8(verdict.message));
  // The note begins where the kept text ends, so its position is the number of bytes kept. Had
  // 1000 been kept, the note would have to say 1048575 - 1000 + 5000 = 1052575.
  const size_t kept = verdict.message.find("\n… (");
  ASSERT_NE(kept, std::string::npos);
  EXPECT_TRUE(verdict.message.ends_with(" (" + std::to_string(err.size() - kept + 5000) + " more bytes left out)"))
      << verdict.message.substr(kept);
}

TEST(GradeVerdict, ExitStatusIsAnErrorBeforeAFailure) {
  // The last row holds both kinds: one error outweighs three failures.
  const struct {
    size_t failed;
    size_t errors;
    int status;
  } kCases[] = {{0, 0, ExitSuccess}, {2, 0, ExitWarnings}, {0, 1, ExitFailure}, {3, 1, ExitFailure}};
  for (const auto& c : kCases) {
    GradeTotals totals;
    totals.failed = c.failed;
    totals.errors = c.errors;
    EXPECT_EQ(GradeExitStatus(totals), c.status) << c.failed << " failed, " << c.errors << " errors";
  }
}

TEST(GradeReport, AFileNameThatIsNotUtf8ReadsTheSameInEveryReport) {
  GradeSuite suite;
  // The fields are filled by position, so reordering GradeCase changes what this line means.
  suite.cases.push_back({"adds", "p.asm", 100, true, {}});
  CaseVerdict failed;
  failed.kind = VerdictKind::Fail;
  failed.message = "no";
  const std::vector<FileOutcome> files = {{"\x83\x65\x83\x58\x83\x67.ops", {failed}, {0.1}}};  // テスト in Shift-JIS
  for (const std::string& report : {GradeText(suite, files), GradeJson("s.json", suite, files), GradeJunit(suite, files)}) {
    EXPECT_NE(report.find("テスト.ops"), std::string::npos) << report;
  }
}

}  // namespace
