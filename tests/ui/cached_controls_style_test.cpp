#include <gtest/gtest.h>

#include <QGroupBox>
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

// Likewise a group box's frame, which is partly transparent: its picture is
// laid on the window's ground, and must follow that ground too.
TEST(CachedControlsStyleTest, AGroupBoxOnTheGroundLooksAsTheStyleDrawsItThroughEveryChange) {
  QWidget ground;
  ground.resize(400, 300);
  QGroupBox cached(QStringLiteral("レジスタ"), &ground);
  QGroupBox plain(QStringLiteral("レジスタ"), &ground);
  CachedControlsStyle::UseForGroupBoxOnGround(cached);
  const std::vector<std::function<void(QGroupBox&)>> changes = {
      [](QGroupBox& box) { box.setGeometry(10, 10, 180, 120); },
      [](QGroupBox& box) { box.resize(box.width() + 9, box.height()); },
      [](QGroupBox& box) { box.resize(box.width(), box.height() + 9); },
      [](QGroupBox& box) { box.setTitle(QString()); },
      [](QGroupBox& box) { box.setTitle(QStringLiteral("フラグ")); },
      [](QGroupBox& box) { box.setEnabled(false); },
      [](QGroupBox& box) {
        QWidget& window = *box.window();
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(90, 160, 210));
        window.setPalette(palette);
      },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i](cached);
    if (i + 1 < changes.size()) changes[i](plain);
    plain.move(cached.x() + 200, cached.y());
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(ground.grab(cached.geometry()).toImage(), ground.grab(plain.geometry()).toImage())
          << "change " << i << ", round " << round;
    }
  }
}

}  // namespace
