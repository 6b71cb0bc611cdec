#include "ui/window/open_commands.h"

#include <QFile>
#include <filesystem>

#include "ui/platform/file_dialogs.h"
#include "ui/window/main_menu.h"
#include "ui/window/program_listing.h"
#include "ui/window/refresh_path.h"
#include "ui/window/status_row.h"
#include "ui/window/window_texts.h"

namespace {

// The path as the file system's bytes, and its file name with extension.
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }
std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }
// The folder a dialog starts in: that of the file opened before, if any.
QString DirectoryOf(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(std::filesystem::path(path).parent_path().string()));
}

}  // namespace

void OpenCommands::OnOpenInstructionFile() {
  Session& session = parts_.session;
  // The run thread reads the instruction set.
  if (session.Busy()) return;
  const auto chosen = parts_.dialogs->OpenFile(parts_.window, QString::fromUtf8(window_text::kInstructionFilter),
                                               QString(), DirectoryOf(instructionPath_));
  if (!chosen) return;
  instructionPath_ = NativePath(*chosen);
  instructionName_ = FileNameOf(instructionPath_);
  parts_.statusRow->ShowInstructionFileName(instructionName_);
  if (!session.LoadInstructionSet(instructionPath_)) return;
  parts_.statusRow->ShowProgramNotLoaded();
  parts_.listing->Empty();
  parts_.menu->vhdlDecoder->setEnabled(true);
}

void OpenCommands::OnOpenProgram() {
  Session& session = parts_.session;
  // The run thread reads memory and the address index.
  if (session.Busy()) return;
  const auto chosen = parts_.dialogs->OpenFile(parts_.window, QString::fromUtf8(window_text::kProgramFilter),
                                               QFile::decodeName(QByteArray::fromStdString(programName_)),
                                               DirectoryOf(programPath_));
  if (!chosen) return;
  programPath_ = NativePath(*chosen);
  programName_ = FileNameOf(programPath_);
  parts_.statusRow->ShowProgramName(programName_);
  if (session.AssembleProgram(programPath_)) RefreshViews(parts_, RefreshPoint::Assembled);
  parts_.menu->mif->setEnabled(true);
}
