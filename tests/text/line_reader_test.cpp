#include "text/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/file_support.h"
#include "text/file_paths.h"

namespace {

// Each line read with the line number the reader gives it.
using NumberedLines = std::vector<std::pair<int32_t, std::string>>;

NumberedLines ReadAll(LineReader& reader) {
  NumberedLines lines;
  std::string line;
  while (reader.ReadLine(line)) lines.emplace_back(reader.LineNumber(), line);
  return lines;
}

const std::string kLong(LineReader::kMaxLineBytes, 'x');

struct ReadCase {
  const char* name;
  std::string bytes;
  NumberedLines lines;
};

class LineReaderCases : public ::testing::TestWithParam<ReadCase> {};

// A file and the same bytes in memory read alike, and a second pass reads the same
// lines with the same numbers as the first.
TEST_P(LineReaderCases, FileAndTextGiveTheSameLinesOnEveryPass) {
  const ReadCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.File("input.txt");
  WriteBytes(PathFromUtf8(path), c.bytes);
  FileLineReader file(path);
  TextLineReader text(c.bytes);
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(file.Rewind());
    ASSERT_TRUE(text.Rewind());
    EXPECT_EQ(ReadAll(file), c.lines) << "file, pass " << pass;
    EXPECT_EQ(ReadAll(text), c.lines) << "text, pass " << pass;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LineReaderCases,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"LineEnds", "a\r\n\nb\r\r\nc\rd\n", {{1, "a"}, {2, ""}, {3, "b"}, {4, "c\rd"}}},
        ReadCase{"LastLineWithoutEnd", "a\nb", {{1, "a"}, {2, "b"}}},
        ReadCase{"NulBytesKept", std::string("a\0b\n", 4), {{1, std::string("a\0b", 3)}}},
        ReadCase{"ShiftJisBytesKept", "\x83\x89\x0d\x0a", {{1, "\x83\x89"}}},
        // The rest of a long line is a line of its own, on the same line of the input.
        ReadCase{"LongLineInPieces", kLong + "yz\nw", {{1, kLong}, {1, "yz"}, {2, "w"}}},
        // A line of exactly the longest size leaves its line end for a read of its own.
        ReadCase{"LineEndAfterTheLongestLine", kLong + "\r\nz", {{1, kLong}, {1, ""}, {2, "z"}}},
        // A CR that ends a full piece waits for the next read to see whether an LF follows.
        ReadCase{"CrAtTheEndOfAPiece", kLong.substr(1) + "\r\ny", {{1, kLong.substr(1)}, {2, "y"}}},
        ReadCase{"LoneCrAtTheEndOfAPiece", kLong.substr(1) + "\rq\n", {{1, kLong.substr(1)}, {1, "q"}}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

TEST(LineReaderTest, RewindForgetsAByteReadAhead) {
  // The first read stops after a CR with "q" read ahead; a new pass must not start with it.
  TextLineReader reader(kLong.substr(1) + "\rq\n");
  ASSERT_TRUE(reader.Rewind());
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  ASSERT_TRUE(reader.Rewind());
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, kLong.substr(1));
  EXPECT_EQ(reader.LineNumber(), 1);
}

TEST(LineReaderTest, MissingFilesAndFoldersDoNotOpen) {
  TempDir dir;
  for (const std::string& path : {dir.File("missing.asm"), dir.path.string()}) {
    FileLineReader reader(path);
    EXPECT_FALSE(reader.Rewind()) << path;
    std::string line;
    EXPECT_FALSE(reader.ReadLine(line)) << path;
    EXPECT_EQ(reader.Name(), path);
  }
}

TEST(LineReaderTest, OpensAJapaneseFileName) {
  TempDir dir;
  const std::string path = dir.File("\xE5\x91\xBD\xE4\xBB\xA4.ops");  // 命令.ops in UTF-8
  WriteBytes(PathFromUtf8(path), "nop\n");
  FileLineReader reader(path);
  ASSERT_TRUE(reader.Rewind());
  EXPECT_EQ(ReadAll(reader), (NumberedLines{{1, "nop"}}));
}

}  // namespace
