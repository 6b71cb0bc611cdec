/*
 * Creates the companion windows and positions each registered one on its first show.
 * PlaceOnFirstShow installs an event filter, which removes itself when the Show event arrives, so
 * later shows leave the position alone. The filter never consumes the event.
 */
#include "ui/window/companion_windows.h"

#include <QEvent>
#include <algorithm>

#include "ui/platform/companion_placement.h"
#include "ui/views/memory_data_window.h"

CompanionWindows::CompanionWindows(QWidget* owner)
    : QObject(owner),
      owner_(owner),
      memoryData_(new CMemoryData(owner)),
      ledPanel_(new CLEDDlg(owner)),
      matrixPanel_(new CMatrixLEDDlg(owner)) {
  PlaceOnFirstShow(ledPanel_);
  PlaceOnFirstShow(matrixPanel_);
}

void CompanionWindows::PlaceOnFirstShow(QWidget* window) {
  placed_.push_back(window);
  waiting_.push_back(window);
  window->installEventFilter(this);
}

bool CompanionWindows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  const auto waiting = std::find(waiting_.begin(), waiting_.end(), watched);
  if (waiting == waiting_.end()) return false;
  QWidget* window = *waiting;
  waiting_.erase(waiting);
  window->removeEventFilter(this);
  // The inspector places itself, but covers what it covers.
  std::vector<QRect> shown;
  // Only visible windows count as obstacles, and the one being placed is left out. Without a
  // callback from SetCoverable, the coverable area is an empty rectangle.
  for (QWidget* other : placed_) {
    if (other != window && other->isVisible()) shown.push_back(other->frameGeometry());
  }
  if (memoryData_->isVisible()) shown.push_back(memoryData_->frameGeometry());
  const QRect coverable = coverable_ ? coverable_() : QRect();
  PlaceCompanion(*window, *owner_, coverable, shown);
  return false;
}
