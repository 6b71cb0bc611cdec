#include "ui/quillon_app.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <optional>

#include "ui/platform/artwork.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/fonts.h"
#include "ui/platform/qt_translation.h"
#include "ui/script/command_line.h"
#include "ui/script/script_run.h"
#include "ui/script/scripted_file_dialogs.h"
#include "ui/window/quillon_dlg.h"

int CQuillonApp::InitInstance() {
  const CommandLine line = ParseCommandLine(QApplication::arguments().mid(1));
  // Asked again here: Qt's own options (-platform …) before them hide them from main.
  if (const std::optional<int> status = AnswerInformationOptions(line)) return *status;
  if (!line.error.isEmpty()) {
    std::fprintf(stderr, "quillon: %s\nTry 'quillon --help'.\n", qPrintable(line.error));
    return 2;
  }
  InstallFontSubstitutions();
  InstallQtTranslation();
  QApplication::setWindowIcon(ApplicationIcon());
  // The files of the command line answer the first open dialogs; the user's
  // own opens get the real dialogs.
  QtFileDialogProvider fileDialogs;
  ScriptedFileDialogs dialogs(&fileDialogs);
  CQuillonDlg window(&dialogs);
  // At the screen's top-left corner the companion windows find the room at its right.
  if (const QScreen* screen = window.screen()) window.move(screen->availableGeometry().topLeft());
  window.show();
  ScriptRun script(window, dialogs, line);
  script.Start();
  return QApplication::exec();
}
