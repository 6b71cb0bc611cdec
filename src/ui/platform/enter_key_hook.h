#pragma once
// Takes every Enter press in one window before any widget of it sees the key,
// so that Enter never presses a default button or closes a dialog; the
// handler learns which widget had the focus.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class EnterKeyHook : public QObject {
 public:
  using Handler = std::function<void(QWidget* target)>;

  // Lives as long as `window`.
  EnterKeyHook(QWidget* window, Handler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  Handler handler_;
};
