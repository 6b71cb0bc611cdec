#pragma once
// CMatrixLEDDlg, the dot-matrix panel: 16 x 8 LEDs, a column chosen by one memory byte and
// lit by another. Outside a run it shows the selected column; during a run,
// every 10 ms, each column lit since the last tick. A companion window, like
// the LED panel; it draws what its model holds and nothing else.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "devices/matrix_panel_model.h"
#include "devices/panel_geometry.h"
#include "ui/view_interfaces.h"

class PictureBox;

class CMatrixLEDDlg final : public QDialog, public DevicePanelView {
 public:
  static constexpr int kTimerMs = 10;
  static constexpr int kDataAddress = 0x1FE;
  static constexpr int kColumnAddress = 0x1FF;

  // `dpi` 0 reads the screen's resolution; any other is used at a pixel ratio of 1.
  explicit CMatrixLEDDlg(QWidget* owner, int dpi = 0);

  // The machine's 512 bytes, and whether a run is in progress (then only the
  // run thread may read them).
  void SetMemory(const uint8_t* memory, std::function<bool()> runInProgress);
  // The Window-menu item that is checked while the panel is shown.
  void SetMenuItem(QAction* item) { menuItem_ = item; }

  // The Window-menu command: shows the panel and resets both addresses.
  void ShowPanel();

  void SetMatrixRunFlag(bool running) { model_.SetRunFlag(running); }
  void StartMatrixTimer() { timer_.start(kTimerMs); }
  void StopMatrixTimer() { timer_.stop(); }
  void MatrixStepDisplay();
  // After every instruction of a run, or on the window thread outside one.
  void AccumulateMatrix();

  // DevicePanelView.
  void RunStarted() override {
    SetMatrixRunFlag(true);
    StartMatrixTimer();
  }
  void RunStopped() override {
    SetMatrixRunFlag(false);
    StopMatrixTimer();
  }
  void ShowModel() override { MatrixStepDisplay(); }
  bool RunHookWanted() const override { return model_.Shown() && memory_ != nullptr; }
  void UpdateModel() override { AccumulateMatrix(); }
  void AfterInstruction() override { AccumulateMatrix(); }
  bool JoinSampling(PanelSampling& sampling) override;

  const MatrixPanelModel& Model() const { return model_; }
  const LedCells& Cells() const { return cells_; }
  bool TimerActive() const { return timer_.isActive(); }
  QComboBox* DataCombo() const { return data_; }
  QComboBox* ColumnCombo() const { return column_; }
  QFrame* MatrixFrame() const { return frame_; }
  QWidget* MatrixPicture() const;

  // The close box and Escape: hide, and clear the menu item's mark.
  void reject() override;

 private:
  void CreateControls();
  void OnTimer();

  MatrixPanelModel model_;
  const uint8_t* memory_ = nullptr;
  std::function<bool()> runInProgress_;
  QPointer<QAction> menuItem_;
  const int dpi_;
  const qreal ratio_;
  const LedCells cells_;
  QPixmap sprite_;
  QTimer timer_;

  QComboBox* data_ = nullptr;
  QComboBox* column_ = nullptr;
  QFrame* frame_ = nullptr;
  PictureBox* matrix_ = nullptr;
};
