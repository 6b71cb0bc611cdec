#include "ui/window/export_commands.h"

#include <QString>
#include <filesystem>
#include <string>
#include <system_error>

#include "export/export_commands.h"
#include "text/file_paths.h"
#include "ui/dialogs/memory_save_dialog.h"
#include "ui/dialogs/testbench_dialog.h"
#include "ui/dialogs/vhdl_inst_dialog.h"
#include "ui/dialogs/vhdl_memory_dialog.h"

namespace {

// The typed name as a UTF-8 path made absolute against the current directory,
// so that a message about it names the file the user will look for. An empty
// name stays empty for the commands' own check.
std::string ResolveOutputName(const QString& typed) {
  const QByteArray utf8 = typed.toUtf8();
  if (utf8.isEmpty()) return std::string();
  const std::filesystem::path path = PathFromUtf8(utf8.toStdString());
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return utf8.toStdString();
  const std::u8string text = absolute.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

ExportCommands::ExportCommands(WindowParts& parts) : parts_(parts) {}

void ExportCommands::SetDialogRunner(DialogRunner* runner) { runner_ = runner ? runner : &ownRunner_; }

template <typename Dialog>
bool ExportCommands::AskDecoderChoice(const char* fileName, InstDecodeChoice& choice) {
  InstDecodeChoice initial;
  initial.fileName = QString::fromUtf8(fileName);
  Dialog dialog(parts_.window, initial);
  if (runner_->Exec(dialog) != QDialog::Accepted) return false;
  choice = dialog.Choice();
  return true;
}

void ExportCommands::OnMakeMif() {
  CVHDLmemory dialog(parts_.window, QString::fromUtf8(kDefaultMifFileName));
  if (runner_->Exec(dialog) != QDialog::Accepted) return;
  parts_.session.ExportMif(ResolveOutputName(dialog.FileName()));
}

void ExportCommands::OnGenerateInstDecode() {
  InstDecodeChoice choice;
  if (!AskDecoderChoice<CVHDLinst>(kDefaultDecoderFileName, choice)) return;
  parts_.session.ExportInstDecode(ResolveOutputName(choice.fileName), choice.pipelined != 0, choice.usedOnly != 0);
}

void ExportCommands::OnGenerateTestbench() {
  InstDecodeChoice choice;
  if (!AskDecoderChoice<TestbenchDialog>(kDefaultTestbenchFileName, choice)) return;
  ExportTestbenchFile(ResolveOutputName(choice.fileName), choice.pipelined, choice.usedOnly,
                      parts_.session.Assembled() ? 1 : 0);
}

void ExportCommands::OnExportMemory() {
  const MemoryCsvRanges defaults;
  const MemorySaveChoice initial{QString::fromUtf8(kDefaultMemoryCsvFileName), defaults.first, defaults.second,
                                 defaults.count};
  CMemorySaveDlg dialog(parts_.window, initial);
  if (runner_->Exec(dialog) != QDialog::Accepted) return;
  const MemorySaveChoice& choice = dialog.Choice();
  // The session writes the snapshot, not live memory: what the views showed at
  // the last refresh point.
  parts_.session.ExportMemoryCsv(ResolveOutputName(choice.fileName), {choice.first, choice.second, choice.count});
}
