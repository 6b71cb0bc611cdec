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
  };
  // Next to the companions already shown, so that they do not pile up.
  for (const QRect& other : space.shown) {
    corners.push_back({other.left(), other.bottom() + 1});
    corners.push_back({other.left(), other.top() - h});
    corners.push_back({other.right() + 1, other.top()});
    corners.push_back({other.left() - w, other.top()});
  }
  for (QPoint& corner : corners) corner = OnScreen(corner, size, space.screen);
  return corners;
}

}  // namespace

QPoint CompanionPosition(const CompanionSpace& space, QSize size) {
  // Least of what must stay in sight first, then least of anything else; ties
  // go to the earlier candidate.
  using Cost = std::tuple<int64_t, int64_t>;
  QPoint best;
  Cost bestCost{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()};
  for (const QPoint& corner : Candidates(space, size)) {
    const QRect frame(corner, size);
    const int64_t covered = Overlap(frame, space.coverable);
    const int64_t inSight = Overlap(frame, space.main) - covered;
    int64_t others = covered;
    for (const QRect& other : space.shown) others += Overlap(frame, other);
    const Cost cost{inSight, others};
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
  QSize size = companion.frameGeometry().size();
  if (size == companion.size()) size += main.frameGeometry().size() - main.size();
  const CompanionSpace space{screen->availableGeometry(), main.frameGeometry(), coverable, shown};
  companion.move(CompanionPosition(space, size));
}
