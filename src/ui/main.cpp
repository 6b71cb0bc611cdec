#include <QApplication>

#include "ui/window/quillon_app.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  CQuillonApp quillon;
  return quillon.InitInstance();
}
