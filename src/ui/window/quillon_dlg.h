#pragma once
// The main window: composes the panels, owns the session, and wires the menu
// and the buttons to the commands.
#include <QMainWindow>
#include <memory>

#include "ui/platform/message_boxes.h"
#include "ui/window/edit_commands.h"
#include "ui/window/export_commands.h"
#include "ui/window/main_menu.h"
#include "ui/window/open_commands.h"
#include "ui/window/refresh_path.h"
#include "ui/window/run_commands.h"
#include "ui/window/window_parts.h"

class AnchorLayout;
class CompanionWindows;
class DialogUnits;
class EnterKeyHook;
class ListControl;
class QComboBox;
class MemoryViewGroup;
class MicroprogramWindow;

class CQuillonDlg : public QMainWindow {
 public:
  // `dialogs` picks the files to open; the real dialogs when null.
  explicit CQuillonDlg(FileDialogProvider* dialogs = nullptr);
  ~CQuillonDlg() override;

  // The panels the refresh path reaches; null ones are absent. The window's own
  // memory views stay unless replaced. Ignored during a run.
  void SetRefreshTargets(const RefreshTargets& targets);

  OpenCommands& Open() { return open_; }
  RunCommands& Run() { return run_; }
  ExportCommands& Exports() { return exports_; }
  Session& State() { return session_; }
  MainMenu& Menu() { return *menu_; }
  QtMessageSink& Messages() { return messages_; }
  ControlBar* Bar() const { return parts_.bar; }
  ProgramListing* Listing() const { return parts_.listing; }
  RegisterPanel* Registers() const { return parts_.registers; }
  StatusRow* Status() const { return parts_.statusRow; }
  ListControl* WatchList() const { return watchList_; }
  ListControl* MemoryList() const { return memoryList_; }
  MemoryViewGroup* MemoryGroup() const { return memoryViews_.get(); }
  CompanionWindows* Companions() const { return companions_; }
  MicroprogramWindow* Microprogram() const { return parts_.microprogram; }
  DataPathWindow* DataPath() const { return parts_.dataPath; }
  QWidget* Client() const { return centralWidget(); }
  QComboBox* SpeedBox() const { return speedBox_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls(const DialogUnits& units);
  void SetTabOrder();
  void WireCommands();
  void WireStepping();
  void WireSpeed();
  template <class Companion>
  void WireCompanion(QAction* item, Companion* companion, RefreshPoint shownPoint);
  void OnAbout();

  Session session_;
  QtMessageSink messages_;
  // Every message box of the core goes to the window while it lives.
  ScopedMessageSink messagesInstalled_{messages_};
  std::unique_ptr<FileDialogProvider> ownDialogs_;
  std::unique_ptr<MainMenu> menu_;
  WindowParts parts_;
  OpenCommands open_{parts_};
  RunCommands run_{parts_};
  EditCommands edits_{parts_};
  ExportCommands exports_{parts_};
  ListControl* watchList_ = nullptr;
  QComboBox* speedBox_ = nullptr;
  ListControl* memoryList_ = nullptr;
  CompanionWindows* companions_ = nullptr;
  std::unique_ptr<MemoryViewGroup> memoryViews_;
  AnchorLayout* layout_ = nullptr;
  EnterKeyHook* enterHook_ = nullptr;
};
