#pragma once
// CompanionDialog: a companion window of the main window. It says when it is
// shown or hidden, by its menu item or its close box, so that the item's check
// mark follows it, and it comes to the front when its item is chosen again.
#include <QDialog>
#include <functional>

class CompanionDialog : public QDialog {
 public:
  using QDialog::QDialog;

  // Shown, raised and given the focus.
  void Present() {
    show();
    raise();
    activateWindow();
  }

  std::function<void(bool shown)> visibilityChanged;

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (visibilityChanged) visibilityChanged(true);
  }
  void hideEvent(QHideEvent* event) override {
    QDialog::hideEvent(event);
    if (visibilityChanged) visibilityChanged(false);
  }
};
