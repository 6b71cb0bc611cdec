#pragma once
// The main window's session, panels and views, as the command classes and the
// refresh path see them. The main window owns all of it.
#include "session/session.h"
#include "ui/view_interfaces.h"

class ControlBar;
class ProgramListing;
class RegisterPanel;
class StatusRow;
class QtMessageSink;
class FileDialogProvider;
class MicroprogramWindow;
class DataPathWindow;
struct MainMenu;
class QWidget;

struct WindowParts {
  Session& session;
  QWidget* window;
  ControlBar* bar;
  ProgramListing* listing;
  RegisterPanel* registers;
  StatusRow* statusRow;
  MainMenu* menu;
  RefreshTargets targets;  // views not built yet are null, panels not built yet not listed
  FileDialogProvider* dialogs;
  QtMessageSink* messages;
  MicroprogramWindow* microprogram;
  DataPathWindow* dataPath;
};
