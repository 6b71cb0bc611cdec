#include <QApplication>

#include <csignal>
#include <optional>

#include "ui/script/command_line.h"
#include "ui/quillon_app.h"

int main(int argc, char* argv[]) {
#if defined(SIGXFSZ)
  // Past a file-size limit a write fails (and is reported) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  QCoreApplication::setApplicationVersion(QStringLiteral(QUILLON_VERSION));
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUILLON_APP_ID));
  // The application object needs a display: --help and --version answer first.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (const std::optional<int> status = AnswerInformationOptions(ParseCommandLine(arguments))) return *status;
  QApplication app(argc, argv);
  CQuillonApp quillon;
  return quillon.InitInstance();
}
