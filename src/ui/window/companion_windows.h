#pragma once
// The three companion windows (memory inspector, LED panel, dot-matrix panel):
// created hidden with the main window, shown on demand, hidden by their close
// box. The panels' contents come with the views that fill them.
#include <QDialog>
#include <QObject>
#include <functional>

class CMemoryData;

class CompanionWindows : public QObject {
 public:
  explicit CompanionWindows(QWidget* owner);

  CMemoryData* MemoryData() const { return memoryData_; }
  QDialog* LedPanel() const { return ledPanel_; }
  QDialog* MatrixPanel() const { return matrixPanel_; }

  // Shows the window (again) and brings it to the front.
  static void Present(QDialog* window);
  // Called with true when `window` is shown and false when it is hidden.
  void WatchVisibility(QDialog* window, std::function<void(bool)> changed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CMemoryData* memoryData_;
  QDialog* ledPanel_;
  QDialog* matrixPanel_;
  std::function<void(bool)> ledChanged_;
  std::function<void(bool)> matrixChanged_;
  std::function<void(bool)> memoryChanged_;
};
