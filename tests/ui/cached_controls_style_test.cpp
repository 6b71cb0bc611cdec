#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <functional>
#include <vector>

#include "ui/platform/cached_controls_style.h"

namespace {

// A bar drawn through the kept pictures beside one drawn by the style itself,
// both changed alike: after every change they must look the same, or a
// picture was put back that no longer shows the bar.
struct BarPair {
  explicit BarPair(Qt::Orientation orientation) : cached(orientation), plain(orientation) {
    cached.setStyle(CachedControlsStyle::Instance());
    for (QScrollBar* bar : {&cached, &plain}) {
      bar->setRange(0, 100);
      bar->setPageStep(20);
      bar->resize(orientation == Qt::Vertical ? QSize(16, 200) : QSize(300, 16));
    }
  }
  void Change(const std::function<void(QScrollBar&)>& change) {
    change(cached);
    change(plain);
  }
  QScrollBar cached;
  QScrollBar plain;
};

TEST(CachedControlsStyleTest, AScrollBarLooksAsTheStyleDrawsItThroughEveryChange) {
  const std::vector<std::function<void(QScrollBar&)>> changes = {
      [](QScrollBar&) {},
      [](QScrollBar& bar) { bar.setValue(40); },
      [](QScrollBar& bar) { bar.setValue(0); },
      [](QScrollBar& bar) { bar.setRange(0, 1000); },
      [](QScrollBar& bar) { bar.setPageStep(500); },
      [](QScrollBar& bar) { bar.resize(bar.width() + 7, bar.height()); },
      [](QScrollBar& bar) { bar.resize(bar.width(), bar.height() + 7); },
      [](QScrollBar& bar) { bar.setEnabled(false); },
      [](QScrollBar& bar) { bar.setEnabled(true); },
      [](QScrollBar& bar) {
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Button, QColor(200, 60, 60));
        bar.setPalette(palette);
      },
  };
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    BarPair bars(orientation);
    for (size_t i = 0; i < changes.size(); ++i) {
      bars.Change(changes[i]);
      // Twice: the second comes from the kept picture.
      for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(bars.cached.grab().toImage(), bars.plain.grab().toImage())
            << "orientation " << orientation << ", change " << i << ", round " << round;
      }
    }
  }
}

}  // namespace
