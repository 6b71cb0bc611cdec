#include <QApplication>

#include <csignal>

#include "ui/quillon_app.h"

int main(int argc, char* argv[]) {
#if defined(SIGXFSZ)
  // Past a file-size limit a write fails (and is reported) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  QApplication app(argc, argv);
  CQuillonApp quillon;
  return quillon.InitInstance();
}
