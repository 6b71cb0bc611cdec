#include "ui/window/companion_windows.h"

#include <QEvent>

#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"
#include "ui/window/memory_inspector.h"

namespace {

QDialog* MakeWindow(QWidget* owner, const char* caption, QSize unitsSize, Qt::WindowFlags extra) {
  auto* window = new QDialog(owner, Qt::Window | extra);
  window->setWindowTitle(QString::fromUtf8(caption));
  window->setFont(FontFor(kPGothicFace, 10));
  window->resize(DialogUnits(window->font()).ToPixels(unitsSize));
  window->hide();
  return window;
}

}  // namespace

CompanionWindows::CompanionWindows(QWidget* owner)
    : QObject(owner),
      memoryData_(new CMemoryData(owner)),
      ledPanel_(MakeWindow(owner, "LED パネル", QSize(362, 54), Qt::Tool)),
      matrixPanel_(MakeWindow(owner, "ドットマトリクス LED パネル", QSize(196, 84), Qt::Tool)) {}

void CompanionWindows::Present(QDialog* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void CompanionWindows::WatchVisibility(QDialog* window, std::function<void(bool)> changed) {
  if (window == ledPanel_) ledChanged_ = std::move(changed);
  else if (window == matrixPanel_) matrixChanged_ = std::move(changed);
  else if (window == memoryData_) memoryChanged_ = std::move(changed);
  window->installEventFilter(this);
}

bool CompanionWindows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    const bool shown = event->type() == QEvent::Show;
    const std::function<void(bool)>* changed = watched == ledPanel_      ? &ledChanged_
                                               : watched == matrixPanel_ ? &matrixChanged_
                                                                         : &memoryChanged_;
    if (*changed) (*changed)(shown);
  }
  return QObject::eventFilter(watched, event);
}
