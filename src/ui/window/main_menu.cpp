/*
 * Builds the menu bar and keeps the enabled states that depend on one another. The window connects
 * the actions to its commands; here only their marks, shortcuts and greying are dealt with.
 * SetBusy and SetReloadable each store their flag and then work out the reload item from both, so
 * they may be called in any order.
 */
#include "ui/window/main_menu.h"

#include <QActionGroup>
#include <QMenu>

#include "ui/views/view_texts.h"
#include "ui/window/run_speed.h"
#include "ui/window/window_texts.h"

namespace {

QAction* AddItem(QMenu* menu, const char* text) { return menu->addAction(QString::fromUtf8(text)); }

QAction* AddItem(QMenu* menu, const char* text, const QKeySequence& shortcut) {
  QAction* item = AddItem(menu, text);
  item->setShortcut(shortcut);
  // The keys work while the companion windows have the focus too.
  item->setShortcutContext(Qt::ApplicationShortcut);
  return item;
}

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
  microprogram = AddItem(window, kMicroprogramItem);
  dataPath = AddItem(window, kDataPathItem);
  // The mark follows the panel's visibility, not the click.
  for (QAction* item : {memoryData, ledPanel, matrixPanel, microprogram, dataPath}) item->setCheckable(true);

  QMenu* execution = bar->addMenu(QString::fromUtf8(kRunMenu));
  step = AddItem(execution, kStepMenuItem, QKeySequence(Qt::Key_F10));
  stepStage = AddItem(execution, kStepStageMenuItem, QKeySequence(Qt::Key_F11));
  backInstruction = AddItem(execution, kBackInstructionMenuItem, QKeySequence(Qt::SHIFT | Qt::Key_F10));
  backStage = AddItem(execution, kBackStageMenuItem, QKeySequence(Qt::SHIFT | Qt::Key_F11));
  execution->addSeparator();
  run = AddItem(execution, kRunItem, QKeySequence(Qt::Key_F5));
  stop = AddItem(execution, kStopItem, QKeySequence(Qt::SHIFT | Qt::Key_F5));
  reset = AddItem(execution, kResetItem, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
  execution->addSeparator();
  speedMenu = execution->addMenu(QString::fromUtf8(kRunSpeedMenu));
  // A QActionGroup is exclusive by default, so checking one speed clears the one before. Items are
  // added in the order of kRunSpeeds, and callers rely on the same index in both.
  auto* speedGroup = new QActionGroup(speedMenu);
  for (const RunSpeed& speed : kRunSpeeds) {
    QAction* item = AddItem(speedMenu, speed.text);
    item->setCheckable(true);
    speedGroup->addAction(item);
    speeds.push_back(item);
  }
  // kRunSpeeds must have at least one entry, or front() has nothing to refer to.
  speeds.front()->setChecked(true);

  QMenu* vhdl = bar->addMenu(QString::fromUtf8(kVhdlMenu));
  vhdlDecoder = AddItem(vhdl, kVhdlDecoderItem);
  mif = AddItem(vhdl, kMifItem);
  vhdlTestbench = AddItem(vhdl, kVhdlTestbenchItem);
  vhdlDecoder->setEnabled(false);
  // The testbench is for the decoder: the item is usable exactly when the decoder's is.
  vhdlTestbench->setEnabled(false);
  // QAction::changed also comes for a new text or shortcut. The slot just copies the enabled
  // state, so a call without a change of state does nothing.
  QObject::connect(vhdlDecoder, &QAction::changed, vhdlTestbench,
                   [decoder = vhdlDecoder, testbench = vhdlTestbench] { testbench->setEnabled(decoder->isEnabled()); });
  mif->setEnabled(false);

  QMenu* help = bar->addMenu(QString::fromUtf8(kHelpMenu));
  about = AddItem(help, kAboutItem);
}

void MainMenu::SetBusy(bool busy) {
  openInstructions->setEnabled(!busy);
  openProgram->setEnabled(!busy);
  // SetBusy(false) enables the two back items as well, so whoever knows that there is nothing to
  // go back to has to grey them after this call, not before.
  for (QAction* item : {step, stepStage, backInstruction, backStage, run, reset}) item->setEnabled(!busy);
  stop->setEnabled(busy);
  // The submenu is greyed through its own action; the main window listens to that action to grey
  // its speed drop-down too.
  speedMenu->menuAction()->setEnabled(!busy);
  busy_ = busy;
  UpdateReload();
}

void MainMenu::SetReloadable(bool reloadable) {
  reloadable_ = reloadable;
  UpdateReload();
}
