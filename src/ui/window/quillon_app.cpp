#include "ui/window/quillon_app.h"

#include <QApplication>

#include "ui/platform/artwork.h"
#include "ui/platform/fonts.h"
#include "ui/platform/qt_translation.h"
#include "ui/window/quillon_dlg.h"
#include "ui/window/smoke_run.h"

int CQuillonApp::InitInstance() {
  InstallFontSubstitutions();
  InstallQtTranslation();
  QApplication::setWindowIcon(ApplicationIcon());
  // A smoke test drives the window through scripted files; nobody else sets these.
  std::unique_ptr<SmokeRun> smoke = SmokeRun::FromEnvironment();
  CQuillonDlg window(smoke ? smoke->Dialogs() : nullptr);
  window.show();
  if (smoke) smoke->Start(window);
  return QApplication::exec();
}
