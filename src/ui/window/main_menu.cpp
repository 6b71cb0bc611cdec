#include "ui/window/main_menu.h"

#include <QMenu>

#include "ui/window/window_texts.h"

namespace {

QAction* AddItem(QMenu* menu, const char* text) { return menu->addAction(QString::fromUtf8(text)); }

}  // namespace

MainMenu::MainMenu(QMenuBar* bar) {
  using namespace window_text;
  QMenu* file = bar->addMenu(QString::fromUtf8(kFileMenu));
  openInstructions = AddItem(file, kOpenInstructionsItem);
  openProgram = AddItem(file, kOpenProgramItem);
  reload = AddItem(file, kReloadItem);
  reload->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  reload->setEnabled(false);
  file->addSeparator();
  exportMemory = AddItem(file, kExportMemoryItem);
  file->addSeparator();
  exit = AddItem(file, kExitItem);

  QMenu* window = bar->addMenu(QString::fromUtf8(kWindowMenu));
  memoryData = AddItem(window, kMemoryDataItem);
  ledPanel = AddItem(window, kLedItem);
  matrixPanel = AddItem(window, kMatrixItem);
  // The mark follows the panel's visibility, not the click.
  for (QAction* item : {ledPanel, matrixPanel}) item->setCheckable(true);

  QMenu* vhdl = bar->addMenu(QString::fromUtf8(kVhdlMenu));
  vhdlDecoder = AddItem(vhdl, kVhdlDecoderItem);
  mif = AddItem(vhdl, kMifItem);
  vhdlDecoder->setEnabled(false);
  mif->setEnabled(false);

  QMenu* help = bar->addMenu(QString::fromUtf8(kHelpMenu));
  about = AddItem(help, kAboutItem);
}

void MainMenu::SetBusy(bool busy) {
  openInstructions->setEnabled(!busy);
  openProgram->setEnabled(!busy);
  busy_ = busy;
  UpdateReload();
}

void MainMenu::SetReloadable(bool reloadable) {
  reloadable_ = reloadable;
  UpdateReload();
}
