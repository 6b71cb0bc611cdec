/*
 * Keeps child widgets placed by measuring how far the container has grown since one fixed
 * reference size, and deriving each geometry afresh from its recorded original.
 */
#include "ui/platform/anchor_layout.h"

#include <QEvent>
#include <algorithm>

AnchorLayout::AnchorLayout(QWidget* container)
    : QObject(container), container_(container), reference_(container->size()) {
  container->installEventFilter(this);
}

// The geometry must belong to the reference size: if the container has been resized since, call
// Capture() afterwards, or the growth is counted twice.
void AnchorLayout::Add(QWidget* widget, unsigned anchors) {
  entries_.push_back(Entry{widget, anchors, widget->geometry()});
}

void AnchorLayout::Capture() {
  reference_ = container_->size();
  for (Entry& entry : entries_) {
    if (entry.widget) entry.original = entry.widget->geometry();
  }
}

void AnchorLayout::Apply() {
  // Growth is not taken from the previous resize, so a widget squeezed to zero width regains its
  // full size when the container widens again.
  const QSize growth = container_->size() - reference_;
  for (const Entry& entry : entries_) {
    if (entry.widget) entry.widget->setGeometry(Place(entry.original, entry.anchors, growth));
  }
}

QRect AnchorLayout::Place(const QRect& original, unsigned anchors, QSize growth) {
  const int x = original.x() + ((anchors & KeepRight) ? growth.width() : 0);
  const int y = original.y() + ((anchors & KeepBottom) ? growth.height() : 0);
  const int width = std::max(0, original.width() + ((anchors & GrowWidth) ? growth.width() : 0));
  const int height = std::max(0, original.height() + ((anchors & GrowHeight) ? growth.height() : 0));
  return QRect(x, y, width, height);
}

bool AnchorLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == container_ && event->type() == QEvent::Resize) Apply();
  return QObject::eventFilter(watched, event);
}
