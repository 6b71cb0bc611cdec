#pragma once
// CLEDDlg, the LED panel: two seven-segment digits in pattern or data mode and a row of
// eight LEDs, each following the memory byte at an address the user picks.
// A companion window: created hidden, shown by the Window menu, hidden again
// by its close box. It draws what its model holds and nothing else.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "devices/led_panel_model.h"
#include "devices/panel_geometry.h"
#include "ui/panels/digit_images.h"
#include "ui/view_interfaces.h"

class PictureBox;

class CLEDDlg final : public QDialog, public DevicePanelView {
 public:
  static constexpr int kTimerMs = 20;
  static constexpr int kDigit1Address = 0x1C0;
  static constexpr int kDigit0Address = 0x1C1;

  // `dpi` 0 reads the screen's resolution; any other is used at a pixel ratio of 1.
  explicit CLEDDlg(QWidget* owner, int dpi = 0);

  // The machine's 512 bytes, and whether a run is in progress (then only the
  // run thread may read them).
  void SetMemory(const uint8_t* memory, std::function<bool()> runInProgress);
  // The Window-menu item that is checked while the panel is shown.
  void SetMenuItem(QAction* item) { menuItem_ = item; }

  // The Window-menu command: shows the panel and resets the digit addresses.
  void ShowPanel();
  // The panel update on the window thread.
  void PanelUpdate();

  bool LedImagesReady() const { return model_.Shown(); }  // shown at least once
  void RepaintLed();
  void StartLedTimer() { timer_.start(kTimerMs); }
  void StopLedTimer() { timer_.stop(); }
  // After every instruction of a run, or on the window thread as PanelUpdate.
  void UpdateLedModel();

  // DevicePanelView.
  void RunStarted() override { StartLedTimer(); }
  void RunStopped() override { StopLedTimer(); }
  // A panel never shown has no images to repaint yet.
  void ShowModel() override {
    if (LedImagesReady()) RepaintLed();
  }
  bool RunHookWanted() const override { return model_.Shown() && memory_ != nullptr; }
  void UpdateModel() override { UpdateLedModel(); }
  void AfterInstruction() override { UpdateLedModel(); }
  bool JoinSampling(PanelSampling& sampling) override;

  const LedPanelModel& Model() const { return model_; }
  const LedCells& Cells() const { return cells_; }
  bool TimerActive() const { return timer_.isActive(); }
  QComboBox* Address0Combo() const { return address0_; }
  QComboBox* Address1Combo() const { return address1_; }
  QComboBox* BitRowCombo() const { return bitRowAddress_; }
  QRadioButton* DataButton() const { return data_; }
  QRadioButton* PatternButton() const { return pattern_; }
  QLabel* Address0Label() const { return address0Label_; }
  QLabel* Address1Label() const { return address1Label_; }
  QFrame* BitRowFrame() const { return bitRowFrame_; }
  QWidget* BitRowPicture() const;
  QWidget* LeftDigitPicture() const;
  QWidget* RightDigitPicture() const;

  // The close box and Escape: hide, and clear the menu item's mark.
  void reject() override;

 private:
  void CreateControls();
  void BuildImages();
  void SelectMode(LedPanelModel::DigitMode mode);
  void OnTimer();

  LedPanelModel model_;
  const uint8_t* memory_ = nullptr;
  std::function<bool()> runInProgress_;
  QPointer<QAction> menuItem_;
  const int dpi_;
  const qreal ratio_;
  const LedCells cells_;
  DigitImages digits_;
  QPixmap sprite_;
  QTimer timer_;

  QRadioButton* data_ = nullptr;
  QRadioButton* pattern_ = nullptr;
  QLabel* address1Label_ = nullptr;
  QLabel* address0Label_ = nullptr;
  QComboBox* address1_ = nullptr;
  QComboBox* address0_ = nullptr;
  QComboBox* bitRowAddress_ = nullptr;
  QFrame* bitRowFrame_ = nullptr;
  PictureBox* leftDigit_ = nullptr;
  PictureBox* rightDigit_ = nullptr;
  PictureBox* bitRow_ = nullptr;
};
