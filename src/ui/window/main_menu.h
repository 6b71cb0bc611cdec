#pragma once
// Menu 130 of the main window: its items, their enabled and check states.
#include <QAction>
#include <QMenuBar>
#include <vector>

struct MainMenu {
  // Builds the menus into `bar`; the actions are owned by their menus.
  explicit MainMenu(QMenuBar* bar);

  // The open commands cannot act during a run: grey while busy, and so are the
  // run commands, but for Stop, which is grey while idle, as the buttons are.
  void SetBusy(bool busy);
  // Reload needs a file named before; it is grey without one, or while busy.
  void SetReloadable(bool reloadable);

  QAction* openInstructions;
  QAction* openProgram;
  QAction* reload;
  QAction* exportMemory;
  QAction* exit;
  QAction* memoryData;   // checked while the memory inspector is shown
  QAction* ledPanel;     // checked while the LED panel is shown
  QAction* matrixPanel;  // checked while the dot-matrix panel is shown
  QAction* microprogram;  // checked while the microprogram window is shown
  QAction* dataPath;      // checked while the data-path window is shown
  // The run commands, with the buttons' enabled states; the two back commands
  // are grey, besides, while there is nothing to go back to.
  QAction* step;
  QAction* stepStage;
  QAction* backInstruction;
  QAction* backStage;
  QAction* run;
  QAction* stop;
  QAction* reset;
  QMenu* speedMenu;
  std::vector<QAction*> speeds;  // radio items in the order of kRunSpeeds; grey while busy
  QAction* vhdlDecoder;  // disabled until an instruction set is loaded
  QAction* vhdlTestbench;  // enabled with vhdlDecoder
  QAction* mif;          // disabled until a program has been opened
  QAction* about;

 private:
  void UpdateReload() { reload->setEnabled(!busy_ && reloadable_); }

  bool busy_ = false;
  bool reloadable_ = false;
};
