#include <QApplication>

#include "ui/placeholder_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget* window = CreatePlaceholderWindow();
  window->show();
  const int result = app.exec();
  delete window;
  return result;
}
