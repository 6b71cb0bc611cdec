// Where companion windows open the first time, on a 1366 × 768 screen with a
// task bar and the main window at its top-left corner.
#include "ui/platform/companion_placement.h"

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1366, 728);
const QRect kMain(0, 0, 988, 700);           // leaves 378 px on the right
const QRect kLists(600, 290, 388, 410);      // watch list to the frame's bottom-right corner

int64_t Overlap(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : static_cast<int64_t>(common.width()) * common.height();
}

// The part of the main window that must stay in sight.
int64_t InSight(const QRect& frame) { return Overlap(frame, kMain) - Overlap(frame, kLists); }

QRect Place(QSize size, std::vector<QRect> shown = {}, QRect main = kMain, QRect lists = kLists) {
  const CompanionSpace space{kScreen, main, lists, std::move(shown)};
  return {CompanionPosition(space, size), size};
}

TEST(CompanionPlacementTest, BesideTheMainWindowWhereItFitsBottomsAligned) {
  EXPECT_EQ(Place({300, 200}), QRect(988, 500, 300, 200));
  // A main window with room below but not beside.
  const QRect narrowScreenMain(0, 0, 1200, 400);
  const QRect frame = Place({500, 250}, {}, narrowScreenMain, QRect(800, 200, 400, 200));
  EXPECT_EQ(Overlap(frame, narrowScreenMain), 0);
  EXPECT_TRUE(kScreen.contains(frame));
}

TEST(CompanionPlacementTest, TooWideForTheRoomBesideItCoversOnlyTheListsAndStaysOnScreen) {
  // The LED panel's and the microprogram window's sizes, about.
  for (const QSize size : {QSize(620, 230), QSize(460, 330), QSize(400, 400)}) {
    SCOPED_TRACE(size.width());
    const QRect frame = Place(size);
    EXPECT_TRUE(kScreen.contains(frame));
    EXPECT_EQ(InSight(frame), 0) << "over the listing, the registers or the flags";
  }
}

TEST(CompanionPlacementTest, LaterWindowsAvoidTheOnesAlreadyShownWhereThereIsRoom) {
  const QRect beside = Place({300, 200});
  const QRect above = Place({300, 200}, {beside});
  EXPECT_EQ(Overlap(above, beside), 0);
  EXPECT_EQ(Overlap(above, kMain), 0) << "stacked beside the main window";
  const QRect overLists = Place({460, 200}, {beside, above});
  EXPECT_EQ(InSight(overLists), 0);
  EXPECT_EQ(Overlap(overLists, beside) + Overlap(overLists, above), 0);
  // No room left that is free: it may cover the others, never what must stay in sight.
  EXPECT_EQ(InSight(Place({620, 230}, {beside, above, overLists})), 0);
}

TEST(CompanionPlacementTest, AWindowTooLargeForAnyFreePlaceCoversTheLeastAndStaysOnScreen) {
  const QRect frame = Place({900, 600});
  EXPECT_EQ(frame.topLeft().x() + frame.width(), kScreen.right() + 1) << "as far right as the screen allows";
  EXPECT_TRUE(kScreen.contains(frame));
  const QRect larger = Place({2000, 1000});
  EXPECT_EQ(larger.topLeft(), kScreen.topLeft());
}

}  // namespace
