/*
 * Builds the row of buttons and readouts at fixed dialog-unit positions and updates them on
 * request. It holds no machine state: callers pass in the numbers, the images and the busy state.
 * Buttons are handled by their index in the Button enumeration throughout.
 */
#include "ui/window/control_bar.h"

#include "ui/platform/dialog_units.h"
#include "ui/window/clock_display.h"
#include "ui/window/window_texts.h"

namespace {

struct ButtonLayout {
  int x;
  const char* tooltip;
};

// In Button order.
constexpr ButtonLayout kButtons[ControlBar::ButtonCount] = {
    {7, window_text::kOpenInstructionsTip}, {20, window_text::kOpenProgramTip}, {45, window_text::kResetTip},
    {58, window_text::kStepTip},           {72, window_text::kRunTip},          {85, window_text::kStopTip},
};

// The parent owns the label, so the captions can drop the returned pointer; only the fields that
// change later are kept.
QLabel* MakeLabel(QWidget* parent, const DialogUnits& units, const QString& text, QRect unitsRect,
                  Qt::Alignment alignment, bool sunken) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(units.ToPixels(unitsRect));
  label->setAlignment(alignment | Qt::AlignVCenter);
  if (sunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

}  // namespace

ControlBar::ControlBar(const DialogUnits& units, QWidget* parent) : QWidget(parent) {
  setGeometry(units.ToPixels(0, 0, 420, 22));
  for (int i = 0; i < ButtonCount; ++i) {
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setGeometry(units.ToPixels(kButtons[i].x, 7, 13, 14));
    button->setToolTip(QString::fromUtf8(kButtons[i].tooltip));
    // An auto-default button inside a dialog would be pressed by Enter.
    button->setAutoDefault(false);
    // Tab can reach the button, but a mouse click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    buttons_[i] = button;
  }

  MakeLabel(this, units, QStringLiteral("クロック数"), {119, 7, 32, 13}, Qt::AlignRight, false);
  clockCount_ = MakeLabel(this, units, QStringLiteral("0"), {153, 7, 62, 13}, Qt::AlignRight, false);
  // A label does not fill its background by default, so the white set below would not show without
  // this.
  clockCount_->setAutoFillBackground(true);
  QPalette white = clockCount_->palette();
  white.setColor(QPalette::Window, Qt::white);
  clockCount_->setPalette(white);
  MakeLabel(this, units, QStringLiteral("仮想クロック周波数"), {220, 7, 66, 13}, Qt::AlignRight, false);
  frequency_ = MakeLabel(this, units, QStringLiteral("0"), {288, 7, 34, 12}, Qt::AlignRight, true);
  MakeLabel(this, units, QStringLiteral("MHz"), {323, 7, 15, 12}, Qt::AlignLeft, false);
  duration_ = MakeLabel(this, units, QStringLiteral("0"), {375, 7, 40, 12}, Qt::AlignRight, true);
}

void ControlBar::SetImages(const std::array<QPixmap, ButtonCount>& images) {
  for (int i = 0; i < ButtonCount; ++i) {
    // A button without an image keeps its "..." text.
    if (images[i].isNull()) continue;
    buttons_[i]->setText(QString());
    buttons_[i]->setIcon(QIcon(images[i]));
    // The logical size is used so that high-density images are not drawn too large: 32 pixels at a
    // ratio of 2 give an icon 16 wide.
    buttons_[i]->setIconSize(images[i].deviceIndependentSize().toSize());
  }
}

void ControlBar::SetBusy(bool busy) {
  for (int i = 0; i < ButtonCount; ++i) buttons_[i]->setEnabled(i == Stop ? busy : !busy);
}

void ControlBar::ShowClockCount(int64_t count) { clockCount_->setText(QString::fromStdString(ClockCountText(count))); }

// The count for one second is shown in MHz, so 2500000 appears as "2.500".
void ControlBar::ShowFrequency(int64_t clocksInSecond) {
  frequency_->setText(QString::fromStdString(FrequencyText(clocksInSecond)));
}

// Plain digits without the grouping of the clock count: 12345 stays "12345".
void ControlBar::ShowDuration(int64_t milliseconds) { duration_->setText(QString::number(milliseconds)); }
