#pragma once
// Re-places child widgets when their container is resized: each keeps its
// distance to the edges it is anchored to, and may grow with the container.
// Sizes never go below zero; there is no minimum container size.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

enum Anchor : unsigned {
  AnchorNone = 0,
  KeepRight = 1u << 0,   // x follows the right edge
  KeepBottom = 1u << 1,  // y follows the bottom edge
  GrowWidth = 1u << 2,   // width follows the container's width
  GrowHeight = 1u << 3,  // height follows the container's height
};

class AnchorLayout : public QObject {
 public:
  // Watches `container` for resizes and belongs to it; its current size is the
  // reference size.
  explicit AnchorLayout(QWidget* container);

  // Records the widget's current geometry with the reference size.
  void Add(QWidget* widget, unsigned anchors);
  // Takes the container's current size and every widget's current geometry as
  // the new reference (after the initial placement, for example).
  void Capture();
  // Places every widget for the container's current size.
  void Apply();

  // The geometry `original` takes when its container grows by `growth` (pure).
  static QRect Place(const QRect& original, unsigned anchors, QSize growth);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> widget;
    unsigned anchors;
    QRect original;
  };
  QWidget* container_;
  QSize reference_;
  std::vector<Entry> entries_;
};
