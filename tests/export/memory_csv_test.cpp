/*
 * Checks WriteMemoryCsv, which writes two equally long memory ranges side by side, one pair of
 * bytes per line. The fixture supplies a snapshot with known bytes and a directory of its own. The
 * accepting tests write a file there and compare its bytes with text built from the same snapshot
 * or spelled out. The rejecting tests pass bad arguments and expect a return of 0, one message and
 * an empty directory.
 */
#include "export/memory_csv.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "file_support.h"
#include "support/core_fixture.h"

namespace {

class MemoryCsvTest : public CoreFixture {
 protected:
  MemoryCsvTest() {
    // The cast keeps the low eight bits, so address 37 holds 259 - 256 = 3. Neighbouring addresses
    // differ, which makes a range shifted by one visible.
    for (int32_t address = 0; address < kMemorySize; ++address) {
      snapshot[static_cast<size_t>(address)] = static_cast<uint8_t>(address * 7);
    }
  }

  // Builds the text with LF ends, so it can only be compared with files written with LineEnd::Lf.
  std::string ExpectedLines(int32_t first, int32_t second, int32_t count) const {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
      text += std::to_string(snapshot[static_cast<size_t>(first + i)]) + "," +
              std::to_string(snapshot[static_cast<size_t>(second + i)]) + "\n";
    }
    return text;
  }

  std::array<uint8_t, kMemorySize> snapshot{};
  TempDir dir;
};

TEST_F(MemoryCsvTest, WritesPairsInDecimalWithLineFeeds) {
  // The fill would give 2800 mod 256 = 240 here. 0xFF instead shows that bytes are printed
  // unsigned, as 255 and not -1.
  snapshot[400] = 0xFF;
  const std::string file = dir.File("MemData.csv");
  ASSERT_EQ(WriteMemoryCsv(snapshot, 400, 450, 50, file, LineEnd::Lf), 1);
  const std::string text = ReadBytes(file);
  EXPECT_EQ(text, ExpectedLines(400, 450, 50));
  EXPECT_EQ(text.substr(0, 4), "255,");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_TRUE(messages.errors.empty());
  EXPECT_EQ(dir.Names(), std::set<std::string>{"MemData.csv"});
}

TEST_F(MemoryCsvTest, WindowsFormEndsEveryLineWithCrLf) {
  const std::string file = dir.File("MemData.csv");
  ASSERT_EQ(WriteMemoryCsv(snapshot, 0, 1, 2, file, LineEnd::CrLf), 1);
  EXPECT_EQ(ReadBytes(file), "0,7\r\n7,14\r\n");
}

TEST_F(MemoryCsvTest, DefaultLineEndIsThePlatforms) {
  const std::string file = dir.File("MemData.csv");
  ASSERT_EQ(WriteMemoryCsv(snapshot, 0, 1, 1, file), 1);
#if defined(_WIN32)
  EXPECT_EQ(ReadBytes(file), "0,7\r\n");
#else
  EXPECT_EQ(ReadBytes(file), "0,7\n");
#endif
}

TEST_F(MemoryCsvTest, AcceptsRangesUpToTheLastAddressAndOverlaps) {
  const std::string file = dir.File("out.csv");
  // 400 + 112 = 512, so the last row reads address 511, the end of memory. The same call with 113
  // rows is rejected further down.
  ASSERT_EQ(WriteMemoryCsv(snapshot, 400, 0, 112, file, LineEnd::Lf), 1);
  EXPECT_EQ(ReadBytes(file), ExpectedLines(400, 0, 112));
  ASSERT_EQ(WriteMemoryCsv(snapshot, 10, 10, 3, file, LineEnd::Lf), 1);
  EXPECT_EQ(ReadBytes(file), ExpectedLines(10, 10, 3));
  EXPECT_TRUE(messages.errors.empty());
}

struct RejectedCase {
  const char* fileName;
  int32_t first;
  int32_t second;
  int32_t count;
  const char* message;
};

class MemoryCsvRejectTest : public MemoryCsvTest, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(MemoryCsvRejectTest, ShowsTheFirstProblemAndWritesNothing) {
  const RejectedCase& c = GetParam();
  // An empty name has to reach the writer as it is, because dir.File would turn it into a path.
  const std::string file = *c.fileName ? dir.File(c.fileName) : std::string();
  EXPECT_EQ(WriteMemoryCsv(snapshot, c.first, c.second, c.count, file), 0);
  // Comparing the whole list proves that checking stops at the first problem. Cases with several
  // bad arguments thus fix the order: name, count, first column, second column.
  EXPECT_EQ(messages.errors, std::vector<std::string>{c.message});
  EXPECT_TRUE(dir.Names().empty());
}

const char kNoName[] = "メモリデータを保存するファイル名を指定してください";
const char kBadCount[] = "メモリ書き出し数は1以上でなければなりません";
const char kBadFirst[] = "第1列の指定メモリアドレス範囲が不正です";
const char kBadSecond[] = "第2列の指定メモリアドレス範囲が不正です";

// 400 + 113 and 500 + 13 both give 513, one byte past the end of memory.
INSTANTIATE_TEST_SUITE_P(Checks, MemoryCsvRejectTest,
                         ::testing::Values(RejectedCase{"", -1, -1, 0, kNoName},
                                           RejectedCase{"a.csv", -1, -1, 0, kBadCount},
                                           RejectedCase{"a.csv", 0, 0, -5, kBadCount},
                                           RejectedCase{"a.csv", 400, 0, 113, kBadFirst},
                                           RejectedCase{"a.csv", -1, 0, 1, kBadFirst},
                                           RejectedCase{"a.csv", 0, 0, 2147483647, kBadFirst},
                                           RejectedCase{"a.csv", 0, -1, 1, kBadSecond},
                                           RejectedCase{"a.csv", 0, 500, 13, kBadSecond}));

TEST_F(MemoryCsvTest, FileThatCannotBeCreatedIsReportedByName) {
  const std::string file = dir.File("missing-dir/out.csv");
  EXPECT_EQ(WriteMemoryCsv(snapshot, 0, 0, 1, file), 0);
  ASSERT_EQ(messages.errors.size(), 1u);
  EXPECT_NE(messages.errors[0].find(file), std::string::npos);
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
