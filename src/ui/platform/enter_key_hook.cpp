/*
 * Watches key events across the application and hands Return or Enter pressed in one window to a
 * callback, consuming the event.
 */
#include "ui/platform/enter_key_hook.h"

#include <QApplication>
#include <QKeyEvent>

EnterKeyHook::EnterKeyHook(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
  // On the application, because the focus widget gets the key before its window.
  qApp->installEventFilter(this);
}

bool EnterKeyHook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  auto* target = static_cast<QWidget*>(watched);
  // A dialog opened over the window is a window of its own, so its keys pass through.
  if (!window_ || target->window() != window_) return false;
  handler_(target);
  return true;
}
