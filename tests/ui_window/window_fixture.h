/*
 * Drives a real main window from a test without user input: files are written to a temporary
 * directory, their paths are queued in the scripted dialogs, and the window's own open commands
 * are then called. Message boxes go to a presenter that records them and returns a preset answer.
 * The remaining helpers read back what the window shows, so tests can compare buttons, markers and
 * status text. Instructions are loaded before the program, as Load does.
 */
#pragma once
// A main window with scripted file dialogs, recorded message boxes and small
// instruction and program files in a temporary directory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "support/small_programs.h"
#include "ui/platform/message_boxes.h"
#include "ui/script/scripted_file_dialogs.h"
#include "ui/support/wait.h"
#include "ui/views/program_listing.h"
#include "ui/views/register_panel.h"
#include "ui/window/companion_windows.h"
#include "ui/window/control_bar.h"
#include "ui/window/quillon_dlg.h"
#include "ui/window/status_row.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// One message box as the presenter received it; the parent widget and the other string are
// dropped.
struct RecordedBox {
  BoxKind kind;
  QString text;
};

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    window = std::make_unique<CQuillonDlg>(&dialogs);
    // The lambda reads answer at each call, so a test can change the reply between boxes. It
    // captures this, so the fixture must outlive the window.
    window->Messages().SetPresenter([this](QWidget*, BoxKind kind, const QString&, const QString& text) {
      boxes.push_back({kind, text});
      return answer;
    });
  }
  // Destroys the window while boxes and answer still exist. Member destruction alone would drop
  // boxes first, as it is declared after window, and a late message box would write into a dead
  // vector.
  void TearDown() override { window.reset(); }

  QString Write(const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Passing the size keeps embedded zero bytes. Writing to a name again replaces the earlier
    // content.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  void OpenInstructions(const std::string& bytes = kTestOps, const QString& name = "test.ops") {
    dialogs.Add(Write(name, bytes));
    window->Open().OnOpenInstructionFile();
  }
  void OpenProgram(const std::string& bytes, const QString& name = "prog.asm") {
    dialogs.Add(Write(name, bytes));
    window->Open().OnOpenProgram();
  }
  void Load(const std::string& program) {
    OpenInstructions();
    OpenProgram(program);
    // A failed ASSERT leaves only Load; the calling test goes on unless it checks
    // HasFatalFailure().
    ASSERT_EQ(window->State().Assembled(), 1);
  }

  // Processes events while waiting, so the window can keep working; the result should be asserted,
  // since a timeout is reported only through it.
  static bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    return ProcessEventsUntil(done, timeoutMs);
  }

  QString StatusText() const { return window->Status()->StatusField()->text(); }
  ProgramListing* Listing() const { return window->Listing(); }
  RegisterPanel* Registers() const { return window->Registers(); }
  QPushButton* Button(ControlBar::Button button) const { return window->Bar()->ButtonAt(button); }
  // Enabled state of the six buttons in ControlBar order.
  std::vector<bool> ButtonStates() const {
    std::vector<bool> states;
    for (int i = 0; i < ControlBar::ButtonCount; ++i) {
      states.push_back(Button(static_cast<ControlBar::Button>(i))->isEnabled());
    }
    return states;
  }
  std::vector<int> Markers() const {
    std::vector<int> states;
    for (int row = 0; row < Listing()->RowCount(); ++row) states.push_back(Listing()->MarkerState(row));
    return states;
  }

  QTemporaryDir dir;
  ScriptedFileDialogs dialogs;
  std::unique_ptr<CQuillonDlg> window;
  std::vector<RecordedBox> boxes;
  bool answer = true;
};

// Expected ButtonStates() values, in the same order: the sixth button is enabled only while busy,
// the other five only while idle.
inline const std::vector<bool> kIdleButtons = {true, true, true, true, true, false};
inline const std::vector<bool> kBusyButtons = {false, false, false, false, false, true};
