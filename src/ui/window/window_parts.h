#pragma once
// The main window's models, shared state and panels, as the command classes
// see them. The main window owns all of it.
#include <array>
#include <cstdint>
#include <vector>

#include "assembler/assembler.h"
#include "engine/run_controller.h"
#include "engine/run_status.h"
#include "machine/machine.h"

class ControlBar;
class ProgramListing;
class RegisterPanel;
class StatusRow;
class ViewRefresh;
class QtMessageSink;
class FileDialogProvider;
struct MainMenu;
class QWidget;

struct WindowState {
  CMachine machine;
  CAssembler assembler;
  RunController runController{machine};
  int32_t assembled = 0;
  bool busy = false;
  RunStatus status = RunStatus::Stopped;
  std::array<uint8_t, kMemorySize> memorySnapshot{};
  std::vector<int32_t> writtenAddresses;
};

struct WindowParts {
  WindowState& state;
  QWidget* window;
  ControlBar* bar;
  ProgramListing* listing;
  RegisterPanel* registers;
  StatusRow* statusRow;
  MainMenu* menu;
  ViewRefresh* views;
  FileDialogProvider* dialogs;
  QtMessageSink* messages;
};

// The listing row whose address is the current PC, -1 when there is none.
int32_t PcRow(const WindowState& state);
