/*
 * Draws a matrix of LEDs from what its model gathers at a data address and a column address in
 * memory. MatrixStepDisplay reads memory and requests a repaint straight away, while
 * AccumulateMatrix only gathers and leaves the repaint to the timer's Tick. No LED is drawn until
 * ShowPanel has painted the sprite and marked the model as shown.
 */
#include "ui/panels/matrix_panel.h"

#include <QLabel>
#include <QPainter>

#include "ui/panels/led_sprite.h"
#include "ui/panels/panel_controls.h"
#include "ui/panels/window_thread.h"
#include "ui/platform/artwork.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"
#include "ui/platform/screen_metrics.h"

namespace {

constexpr QSize kUnitsSize{196, 84};
const char* const kCaption = "ドットマトリクス LED パネル";
const QColor kGround{80, 0, 0};

}  // namespace

CMatrixLEDDlg::CMatrixLEDDlg(QWidget* owner, int dpi)
    : QDialog(owner, Qt::Window | Qt::Tool),
      dpi_(dpi > 0 ? dpi : ScreenDpi(this)),
      ratio_(dpi > 0 ? 1.0 : ScreenPixelRatio(this)),
      cells_(LedCells::ForDpi(dpi_)) {
  MarkWindowThread();
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(ApplicationIcon());
  setFont(FontFor(kPGothicFace, 10));
  CreateControls();
  // Qt's default coarse timer may be off by about 5% of the interval; the precise type aims at
  // millisecond accuracy.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(); });
  hide();
}

void CMatrixLEDDlg::CreateControls() {
  const DialogUnits units(font());
  resize(units.ToPixels(kUnitsSize));
  (new QLabel(QStringLiteral("データアドレス"), this))->setGeometry(units.ToPixels(9, 7, 46, 8));
  data_ = MakeAddressCombo(this, units, {7, 19, 47, 159});
  (new QLabel(QStringLiteral("列指定アドレス"), this))->setGeometry(units.ToPixels(8, 42, 48, 8));
  column_ = MakeAddressCombo(this, units, {7, 54, 47, 159});

  // The etched frame keeps its place and takes the size of the matrix plus margins.
  constexpr int kColumns = MatrixPanelModel::kColumns;
  constexpr int kRows = MatrixPanelModel::kRows;
  const QPoint framePos = units.ToPixels(64, 7, 122, 70).topLeft();
  frame_ = new QFrame(this);
  frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame_->setGeometry(QRect(framePos, LogicalSize(cells_.Framed(kColumns, kRows), ratio_)));
  matrix_ = new PictureBox(this);
  const int margin = LogicalPixels(cells_.margin, ratio_);
  // Inset by the margin so that the picture lies inside the frame, whose size was computed with
  // that margin.
  matrix_->setGeometry(QRect(framePos + QPoint(margin, margin), LogicalSize(cells_.Cells(kColumns, kRows), ratio_)));
  matrix_->paint = [this](QPainter& painter) {
    if (!model_.Shown()) return;
    const MatrixPanelModel::Columns& columns = model_.ShownColumns();
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) {
        // Bit 0 is the top row: a column value of 0x05 lights rows 0 and 2. The shift binds
        // tighter than the &.
        DrawLed(painter, sprite_, cells_, QPoint(c * cells_.cell, r * cells_.cell), (columns[c] >> r & 1) != 0);
      }
    }
  };

  // A new address counts from the next step display, accumulate or tick.
  connect(data_, &QComboBox::activated, this, [this](int address) { model_.SetDataAddress(address); });
  connect(column_, &QComboBox::activated, this, [this](int address) { model_.SetColumnAddress(address); });
}

QWidget* CMatrixLEDDlg::MatrixPicture() const { return matrix_; }

void CMatrixLEDDlg::SetMemory(const uint8_t* memory, std::function<bool()> runInProgress) {
  memory_ = memory;
  runInProgress_ = std::move(runInProgress);
}

void CMatrixLEDDlg::ShowPanel() {
  show();
  raise();
  activateWindow();
  data_->setCurrentIndex(kDataAddress);
  column_->setCurrentIndex(kColumnAddress);
  // setCurrentIndex emits no activated, so the handlers connected in CreateControls do not run and
  // the model is set here.
  model_.SetDataAddress(data_->currentIndex());
  model_.SetColumnAddress(column_->currentIndex());
  if (!model_.Shown()) {
    sprite_ = PaintLedSprite(cells_, kGround);
    // The sprite has to exist first, since painting uses it once Shown is true.
    model_.MarkShown();
    update();
  }
  repaint();
  if (menuItem_) menuItem_->setChecked(true);
}

// Updates a widget and does not ask about a run, so it belongs on the window thread while no run
// is in progress.
void CMatrixLEDDlg::MatrixStepDisplay() {
  if (memory_ == nullptr) return;
  model_.StepDisplay(memory_);
  matrix_->update();
}

// The thread is tested first, so runInProgress_ is called here from the window thread only; the
// run thread goes straight to accumulating.
void CMatrixLEDDlg::AccumulateMatrix() {
  if (memory_ == nullptr) return;
  // During a run only the run thread reads memory, and it accumulates anyway.
  if (OnWindowThread() && runInProgress_ && runInProgress_()) return;
  model_.Accumulate(memory_);
}

// On the run thread AccumulateMatrix accumulates, and nothing else.
bool CMatrixLEDDlg::JoinSampling(PanelSampling& sampling) {
  return memory_ != nullptr && sampling.JoinMatrix(model_, memory_);
}

void CMatrixLEDDlg::OnTimer() {
  // Repaints only when Tick reports true, so other ticks cost no drawing.
  if (model_.Tick()) matrix_->update();
}

void CMatrixLEDDlg::reject() {
  if (menuItem_) menuItem_->setChecked(false);
  QDialog::reject();
}
