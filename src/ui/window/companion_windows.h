#pragma once
// The three companion windows (memory inspector, LED panel, dot-matrix panel):
// created hidden with the main window, shown on demand by their menu items,
// hidden by their close box, which also clears their item's mark. Companion
// windows handed to PlaceOnFirstShow open the first time where they cover least.
#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

#include "ui/panels/led_panel.h"
#include "ui/panels/matrix_panel.h"

class CMemoryData;

class CompanionWindows : public QObject {
 public:
  explicit CompanionWindows(QWidget* owner);

  CMemoryData* MemoryData() const { return memoryData_; }
  CLEDDlg* LedPanel() const { return ledPanel_; }
  CMatrixLEDDlg* MatrixPanel() const { return matrixPanel_; }

  // The part of the main window a companion may cover, in screen coordinates.
  void SetCoverable(std::function<QRect()> coverable) { coverable_ = std::move(coverable); }
  // Places `window` by PlaceCompanion when it is first shown; it keeps the
  // place the user gives it afterwards.
  void PlaceOnFirstShow(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* owner_;
  CMemoryData* memoryData_;
  CLEDDlg* ledPanel_;
  CMatrixLEDDlg* matrixPanel_;
  std::function<QRect()> coverable_;
  std::vector<QWidget*> placed_;    // every window handed over
  std::vector<QWidget*> waiting_;  // not shown yet
};
