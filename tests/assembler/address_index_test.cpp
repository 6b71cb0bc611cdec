/*
 * Checks the tree that maps an address to its listing row, and the breakpoint table copied from
 * it. The index is built from one address per row, with -1 for a row without bytes, and is then
 * examined both through Find and through the raw entries and their links. Breakpoints are set on
 * index entries and reach the table through Take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assembler/address_index.h"
#include "assembler/breakpoint_table.h"

namespace {

// Counts the entries on the longest path down; an empty subtree counts 0.
int32_t Depth(const AddressIndexEntry* entry) {
  return entry ? 1 + std::max(Depth(entry->lower), Depth(entry->higher)) : 0;
}

TEST(AddressIndexTest, BuildsABalancedTreeOverTheRowsWithBytes) {
  for (int32_t count = 0; count <= 40; ++count) {
    // Rows with bytes at descending addresses, interleaved with rows without bytes.
    std::vector<int32_t> rowAddresses;
    for (int32_t i = 0; i < count; ++i) {
      // Descending input makes Build sort. Entry i comes from row 2 * i, because a row without
      // bytes follows each one.
      rowAddresses.push_back(500 - 3 * i);
      rowAddresses.push_back(-1);
    }
    AddressIndex index;
    index.Build(rowAddresses);
    ASSERT_EQ(index.Entries().size(), static_cast<size_t>(count));
    if (count == 0) {
      EXPECT_EQ(index.Root(), nullptr);
      continue;
    }
    EXPECT_EQ(index.Root(), &index.Entries()[static_cast<size_t>(count / 2)]);
    // Finds the smallest d with 2^d at least count + 1, the least depth that can hold count
    // entries: 7 entries need 3 levels, 8 need 4.
    int32_t depthLimit = 0;
    while ((1 << depthLimit) < count + 1) ++depthLimit;
    EXPECT_EQ(Depth(index.Root()), depthLimit) << count;
    for (int32_t i = 0; i < count; ++i) {
      const AddressIndexEntry* entry = index.Find(500 - 3 * i);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->row, 2 * i);
      // Addresses are 3 apart, so one above any of them is a gap.
      EXPECT_EQ(index.Find(501 - 3 * i), nullptr);
    }
    EXPECT_EQ(index.Find(-1), nullptr);
  }
}

TEST(AddressIndexTest, HeadsEachRangeWithItsUpperMiddle) {
  AddressIndex index;
  index.Build({10, 20, 30, 40});
  const std::vector<AddressIndexEntry>& e = index.Entries();
  // Of four entries the one at index 2 heads the tree. The range 0 to 1 below it is headed by
  // index 1, which leaves only a lower child.
  EXPECT_EQ(index.Root(), &e[2]);
  EXPECT_EQ(e[2].lower, &e[1]);
  EXPECT_EQ(e[2].higher, &e[3]);
  EXPECT_EQ(e[1].lower, &e[0]);
  EXPECT_EQ(e[1].higher, nullptr);
  index.Find(20)->breakpoint = 1;
  EXPECT_EQ(e[1].breakpoint, 1);
  index.Clear();
  EXPECT_EQ(index.Find(20), nullptr);
}

}  // namespace

namespace {

TEST(BreakpointTableTest, MirrorsTheBreakpointsOfTheIndex) {
  AddressIndex index;
  index.Build({0, -1, 5, 511, 600});
  index.Find(5)->breakpoint = 1;
  index.Find(511)->breakpoint = 1;
  index.Find(600)->breakpoint = 1;
  BreakpointTable table;
  table.Take(index);
  EXPECT_FALSE(table.Has(0));
  EXPECT_TRUE(table.Has(5));
  EXPECT_TRUE(table.Has(511));
  // An address past 511 keeps its breakpoint too, while -1 and 512, which have none, are simply
  // answered with false.
  EXPECT_TRUE(table.Has(600));
  EXPECT_FALSE(table.Has(-1));
  EXPECT_FALSE(table.Has(512));

  // A new snapshot forgets cleared breakpoints.
  index.Find(5)->breakpoint = 0;
  index.Find(600)->breakpoint = 0;
  table.Take(index);
  EXPECT_FALSE(table.Has(5));
  EXPECT_FALSE(table.Has(600));
  EXPECT_TRUE(table.Has(511));
}

}  // namespace
