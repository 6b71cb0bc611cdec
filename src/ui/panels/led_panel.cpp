/*
 * Shows two seven-segment digits and a row of eight LEDs from bytes that a model records out of
 * the machine's memory. Outside a run, PanelUpdate records, selects and repaints in one go on the
 * window thread. During a run the two halves split: the run thread only records through
 * UpdateLedModel, and the timer selects and repaints on the window thread. The pictures stay empty
 * until ShowPanel has built the images and marked the model as shown.
 */
#include "ui/panels/led_panel.h"

#include <QGroupBox>
#include <QPainter>

#include "ui/panels/led_sprite.h"
#include "ui/panels/panel_controls.h"
#include "ui/panels/window_thread.h"
#include "ui/platform/artwork.h"
#include "ui/platform/cached_controls_style.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"
#include "ui/platform/screen_metrics.h"

namespace {

constexpr QSize kUnitsSize{362, 54};
const char* const kCaption = "LED パネル";
const char* const kAddress0Text = "アドレス0";
const char* const kAddress1Text = "アドレス1";
const char* const kDataAddressText = "アドレス";

QLabel* MakeStatic(QWidget* parent, const DialogUnits& units, const char* text, QRect unitsRect) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setGeometry(units.ToPixels(unitsRect));
  return label;
}

}  // namespace

// Members are initialised in the order the class declares them, and cells_ is computed from dpi_,
// so dpi_ must stay declared before it. A positive dpi also fixes the ratio at 1.0.
CLEDDlg::CLEDDlg(QWidget* owner, int dpi)
    : QDialog(owner, Qt::Window | Qt::Tool),
      dpi_(dpi > 0 ? dpi : ScreenDpi(this)),
      ratio_(dpi > 0 ? 1.0 : ScreenPixelRatio(this)),
      cells_(LedCells::ForDpi(dpi_)) {
  MarkWindowThread();
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(ApplicationIcon());
  // Must precede CreateControls, which measures its dialog units from this font.
  setFont(FontFor(kPGothicFace, 10));
  CreateControls();
  connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(); });
  hide();
}

void CLEDDlg::CreateControls() {
  const DialogUnits units(font());
  resize(units.ToPixels(kUnitsSize));

  auto* digitGroup = new QGroupBox(QStringLiteral("7セグメント"), this);
  digitGroup->setGeometry(units.ToPixels(7, 5, 197, 43));
  CachedControlsStyle::UseForGroupBoxOnGround(*digitGroup);
  data_ = new QRadioButton(QStringLiteral("データ"), this);
  data_->setGeometry(units.ToPixels(16, 19, 35, 10));
  pattern_ = new QRadioButton(QStringLiteral("パターン"), this);
  pattern_->setGeometry(units.ToPixels(16, 32, 42, 10));
  address1Label_ = MakeStatic(this, units, kAddress1Text, {61, 16, 30, 8});
  address1_ = MakeAddressCombo(this, units, {60, 28, 47, 159});
  address0Label_ = MakeStatic(this, units, kAddress0Text, {112, 16, 30, 8});
  address0_ = MakeAddressCombo(this, units, {110, 28, 47, 159});

  // Only the corner of each digit comes from dialog units; the size follows the images, converted
  // from device pixels to the logical ones widgets use.
  const QSize digitSize = LogicalSize(DigitSizeForDpi(dpi_), ratio_);
  leftDigit_ = new PictureBox(this);
  leftDigit_->setGeometry(QRect(units.ToPixels(161, 15, 13, 13).topLeft(), digitSize));
  rightDigit_ = new PictureBox(this);
  rightDigit_->setGeometry(QRect(units.ToPixels(179, 15, 13, 13).topLeft(), digitSize));
  leftDigit_->paint = [this](QPainter& painter) {
    if (model_.Shown()) painter.drawPixmap(0, 0, digits_.For(model_.LeftDigit()));
  };
  rightDigit_->paint = [this](QPainter& painter) {
    if (model_.Shown()) painter.drawPixmap(0, 0, digits_.For(model_.RightDigit()));
  };

  auto* bitGroup = new QGroupBox(QStringLiteral("ビットパターン"), this);
  bitGroup->setGeometry(units.ToPixels(210, 5, 145, 43));
  CachedControlsStyle::UseForGroupBoxOnGround(*bitGroup);
  MakeStatic(this, units, kDataAddressText, {220, 17, 26, 8});
  bitRowAddress_ = MakeAddressCombo(this, units, {219, 28, 47, 159});

  // The grey frame keeps its place and takes the size of the row plus margins.
  const QPoint framePos = units.ToPixels(273, 21, 76, 17).topLeft();
  bitRowFrame_ = new QFrame(this);
  bitRowFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
  bitRowFrame_->setStyleSheet(QStringLiteral("color: gray"));
  bitRowFrame_->setGeometry(QRect(framePos, LogicalSize(cells_.Framed(8, 1), ratio_)));
  bitRow_ = new PictureBox(this);
  const int margin = LogicalPixels(cells_.margin, ratio_);
  bitRow_->setGeometry(QRect(framePos + QPoint(margin, margin), LogicalSize(cells_.Cells(8, 1), ratio_)));
  bitRow_->paint = [this](QPainter& painter) {
    if (!model_.Shown()) return;
    const uint8_t lit = model_.LitLeds();
    // The highest bit is the leftmost LED: lit = 0x81 matches 0x80 at i = 0 and 0x01 at i = 7, so
    // the two end LEDs light.
    for (int i = 0; i < 8; ++i) DrawLed(painter, sprite_, cells_, QPoint(i * cells_.cell, 0), (lit & (0x80 >> i)) != 0);
  };

  // setChecked emits no clicked signal, so SelectMode does not run here; the labels were already
  // created with the pattern texts.
  pattern_->setChecked(true);
  connect(data_, &QRadioButton::clicked, this, [this] { SelectMode(LedPanelModel::DigitMode::Data); });
  connect(pattern_, &QRadioButton::clicked, this, [this] { SelectMode(LedPanelModel::DigitMode::Pattern); });
  const auto onAddress = [this](QComboBox* combo, void (LedPanelModel::*set)(int32_t)) {
    // activated fires for a user's choice, not for setCurrentIndex. The item's index is used as
    // the address itself, so item n of the list must stand for address n.
    connect(combo, &QComboBox::activated, this, [this, set](int address) {
      (model_.*set)(address);
      PanelUpdate();
      update();
    });
  };
  onAddress(address0_, &LedPanelModel::SetAddress0);
  onAddress(address1_, &LedPanelModel::SetAddress1);
  onAddress(bitRowAddress_, &LedPanelModel::SetBitRowAddress);
}

QWidget* CLEDDlg::BitRowPicture() const { return bitRow_; }
QWidget* CLEDDlg::LeftDigitPicture() const { return leftDigit_; }
QWidget* CLEDDlg::RightDigitPicture() const { return rightDigit_; }

void CLEDDlg::SetMemory(const uint8_t* memory, std::function<bool()> runInProgress) {
  // Borrowed, not copied: the bytes must outlive their use here. Null turns recording off.
  memory_ = memory;
  runInProgress_ = std::move(runInProgress);
}

void CLEDDlg::ShowPanel() {
  show();
  raise();
  activateWindow();
  // Setting an index in code emits no activated, so the model is given both addresses separately.
  // The bit row keeps the address it had.
  address1_->setCurrentIndex(kDigit1Address);
  address0_->setCurrentIndex(kDigit0Address);
  model_.SetAddress1(kDigit1Address);
  model_.SetAddress0(kDigit0Address);
  if (!model_.Shown()) {
    BuildImages();
    // Marked only after the images exist, because the paint callbacks draw from them once Shown is
    // true.
    model_.MarkShown();
    repaint();
  }
  if (menuItem_) menuItem_->setChecked(true);
}

void CLEDDlg::BuildImages() {
  digits_.Build(dpi_);
  // On the colour the bit row's picture shows before anything is drawn on it.
  sprite_ = PaintLedSprite(cells_, bitRow_->palette().color(QPalette::Window));
}

void CLEDDlg::PanelUpdate() {
  // During a run only the run thread reads memory: select from what it recorded.
  const bool running = runInProgress_ && runInProgress_();
  if (memory_ != nullptr && !running) model_.Record(memory_);
  if (model_.Select()) RepaintLed();
}

// Widgets belong to the window thread, so a call from the run thread stops at recording; a later
// timer tick shows the result.
void CLEDDlg::UpdateLedModel() {
  if (OnWindowThread()) {
    PanelUpdate();
  } else if (memory_ != nullptr) {
    model_.Record(memory_);
  }
}

// On the run thread UpdateLedModel records, and nothing else.
bool CLEDDlg::JoinSampling(PanelSampling& sampling) {
  return memory_ != nullptr && sampling.JoinLed(model_, memory_);
}

void CLEDDlg::RepaintLed() {
  leftDigit_->update();
  rightDigit_->update();
  bitRow_->update();
}

void CLEDDlg::SelectMode(LedPanelModel::DigitMode mode) {
  const bool dataMode = mode == LedPanelModel::DigitMode::Data;
  address0_->setEnabled(!dataMode);
  address0Label_->setText(dataMode ? QString() : QString::fromUtf8(kAddress0Text));
  address1Label_->setText(QString::fromUtf8(dataMode ? kDataAddressText : kAddress1Text));
  model_.SetMode(mode);
  PanelUpdate();
  // PanelUpdate repaints only when Select reports true; this call requests the repaint after a
  // mode change in either case.
  RepaintLed();
}

void CLEDDlg::OnTimer() {
  if (model_.Select()) RepaintLed();
}

// The model stays marked as shown after hiding, so RunHookWanted still holds and the next
// ShowPanel reuses the images.
void CLEDDlg::reject() {
  if (menuItem_) menuItem_->setChecked(false);
  QDialog::reject();
}
