/*
 * Builds a bare window holding one label; it has no parent, so the caller owns it.
 */
#include "ui/placeholder_window.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* CreatePlaceholderWindow() {
  auto* window = new QWidget;
  window->setWindowTitle("Quillon");
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(new QLabel("Quillon — KVT-3"));
  return window;
}
