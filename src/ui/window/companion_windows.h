#pragma once
// The three companion windows (memory inspector, LED panel, dot-matrix panel):
// created hidden with the main window, shown on demand by their menu items,
// hidden by their close box, which also clears their item's mark.
#include <QObject>

#include "ui/panels/led_panel.h"
#include "ui/panels/matrix_panel.h"

class CMemoryData;

class CompanionWindows : public QObject {
 public:
  explicit CompanionWindows(QWidget* owner);

  CMemoryData* MemoryData() const { return memoryData_; }
  CLEDDlg* LedPanel() const { return ledPanel_; }
  CMatrixLEDDlg* MatrixPanel() const { return matrixPanel_; }

 private:
  CMemoryData* memoryData_;
  CLEDDlg* ledPanel_;
  CMatrixLEDDlg* matrixPanel_;
};
