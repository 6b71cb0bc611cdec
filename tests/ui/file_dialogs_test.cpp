#include <gtest/gtest.h>

#include "ui/platform/file_dialogs.h"

namespace {

struct FilterCase {
  const char* filterText;
  const char* qtFilter;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, Converts) {
  EXPECT_EQ(ConvertFilterText(QString::fromUtf8(GetParam().filterText)).toStdString(), GetParam().qtFilter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    ::testing::Values(
        FilterCase{"命令定義ファイル (*.ops)|*.ops|すべてのファイル (*.*)|*.*||",
                   "命令定義ファイル (*.ops);;すべてのファイル (*)"},
        FilterCase{"アセンブリプログラムファイル (*.asm)|*.asm|すべてのファイル (*.*)|*.*||",
                   "アセンブリプログラムファイル (*.asm);;すべてのファイル (*)"},
        FilterCase{"Sources|*.asm; *.inc||", "Sources (*.asm *.inc)"},
        FilterCase{"Memory data (CSV)|*.csv||", "Memory data (CSV) (*.csv)"},
        FilterCase{"Old (*.txt)|*.log||", "Old (*.log)"},  // the patterns decide, not the text
        FilterCase{"Unterminated|*.a|Dangling", "Unterminated (*.a)"}, FilterCase{"", ""}));

}  // namespace
