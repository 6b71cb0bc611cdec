#include "ui/platform/companion_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

namespace {

int64_t Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : static_cast<int64_t>(rect.width()) * rect.height();
}

int64_t Overlap(const QRect& a, const QRect& b) { return Area(a.intersected(b)); }

// Pushed inside the screen; a frame larger than the screen keeps its top-left corner on it.
QPoint OnScreen(QPoint corner, QSize size, const QRect& screen) {
  const int x = std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - size.width()));
  const int y = std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - size.height()));
  return {x, y};
}

std::vector<QPoint> Candidates(const CompanionSpace& space, QSize size) {
  const QRect& main = space.main;
  const QRect& lists = space.coverable;
  const QRect& screen = space.screen;
  const int w = size.width();
  const int h = size.height();
  std::vector<QPoint> corners = {
      {main.right() + 1, main.bottom() + 1 - h},  // beside, bottoms aligned
      {main.right() + 1, main.top()},             // beside, tops aligned
      {main.left(), main.bottom() + 1},           // below
      {main.left() - w, main.bottom() + 1 - h},   // on the left
      {lists.left(), lists.top()},                // over the part that may be covered
      {lists.right() + 1 - w, lists.bottom() + 1 - h},
      {lists.left(), lists.bottom() + 1 - h},
      {screen.right() + 1 - w, lists.top()},      // from there to the screen's edges
      {lists.left(), screen.bottom() + 1 - h},
      {screen.right() + 1 - w, screen.bottom() + 1 - h},
  };
  // Next to the companions already shown, so that they do not pile up.
  for (const QRect& other : space.shown) {
    corners.push_back({other.left(), other.bottom() + 1});
    corners.push_back({other.left(), other.top() - h});
    corners.push_back({other.right() + 1 - w, other.top() - h});
    corners.push_back({other.right() + 1, other.top()});
    corners.push_back({other.left() - w, other.top()});
  }
  for (QPoint& corner : corners) corner = OnScreen(corner, size, space.screen);
  return corners;
}

}  // namespace

QPoint CompanionPosition(const CompanionSpace& space, QSize size) {
  // Least of what must stay in sight first, then least of the other companions
  // (one hidden behind another is no use), then least of the lists; ties go to
  // the earlier candidate.
  using Cost = std::tuple<int64_t, int64_t, int64_t>;
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  QPoint best;
  Cost bestCost{kMost, kMost, kMost};
  for (const QPoint& corner : Candidates(space, size)) {
    const QRect frame(corner, size);
    const int64_t covered = Overlap(frame, space.coverable);
    const int64_t inSight = Overlap(frame, space.main) - covered;
    int64_t others = 0;
    for (const QRect& other : space.shown) others += Overlap(frame, other);
    const Cost cost{inSight, others, covered};
    if (cost < bestCost) {
      bestCost = cost;
      best = corner;
    }
  }
  return best;
}

void PlaceCompanion(QWidget& companion, const QWidget& main, QRect coverable, const std::vector<QRect>& shown) {
  const QScreen* screen = main.screen();
  if (screen == nullptr) return;
  // The frame the window manager will add, taken from the main window's; the
  // client area is placed, since a frame not known yet cannot be.
  const QPoint clientOffset = main.geometry().topLeft() - main.frameGeometry().topLeft();
  const QSize size = companion.size() + main.frameGeometry().size() - main.size();
  const CompanionSpace space{screen->availableGeometry(), main.frameGeometry(), coverable, shown};
  companion.setGeometry(QRect(CompanionPosition(space, size) + clientOffset, companion.size()));
}
