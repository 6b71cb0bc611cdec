#pragma once
// The top row of the main window: the two open buttons, the four run buttons,
// the clock count, the virtual clock frequency and the duration of the last run.
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>

class DialogUnits;

class ControlBar : public QWidget {
 public:
  enum Button { OpenInstructions = 0, OpenProgram, Reset, Step, Run, Stop, ButtonCount };

  ControlBar(const DialogUnits& units, QWidget* parent);

  QPushButton* ButtonAt(Button button) const { return buttons_[button]; }
  // Images by button, all of one size.
  void SetImages(const std::array<QPixmap, ButtonCount>& images);
  // Idle: everything but Stop enabled; busy: only Stop.
  void SetBusy(bool busy);

  void ShowClockCount(int64_t count);
  void ShowFrequency(int64_t clocksInSecond);
  void ShowDuration(int64_t milliseconds);

  QLabel* ClockCountField() const { return clockCount_; }
  QLabel* FrequencyField() const { return frequency_; }
  QLabel* DurationField() const { return duration_; }

 private:
  std::array<QPushButton*, ButtonCount> buttons_{};
  QLabel* clockCount_;
  QLabel* frequency_;
  QLabel* duration_;
};
