/*
 * Loads instruction files and programs, and keeps the named paths, the file watch and the views in
 * step. Dialogs, reload and drops all go through OpenInstructionFile and OpenProgram, which name
 * the file, load it and then report the result; the busy check is left to their callers. To keep
 * breakpoints over a reload, the lines of the listed program are remembered, and also the marks of
 * a reload that failed halfway.
 */
#include "ui/window/open_commands.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "text/display_text.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/message_boxes.h"
#include "ui/views/program_listing.h"
#include "ui/window/refresh_path.h"
#include "ui/window/window_texts.h"

namespace {

// The path as the file system's bytes, and its file name with extension.
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }
std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }
// The folder a dialog starts in: that of the file opened before, if any.
QString DirectoryOf(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(std::filesystem::path(path).parent_path().string()));
}

bool HasSuffix(const QFileInfo& file, const char* suffix) {
  return file.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

}  // namespace

OpenCommands::OpenCommands(WindowParts& parts) : parts_(parts) {
  // A change on disk is only passed to the views; nothing is loaded again from here.
  watch_.changed = [this](FileChangeWatch::File file) {
    RefreshViews(parts_, RefreshPoint::FileChanged, {.file = file});
  };
}

void OpenCommands::OnOpenInstructionFile() {
  // The run thread reads the instruction set.
  if (parts_.session.Busy()) return;
  const auto chosen = parts_.dialogs->OpenFile(parts_.window, QString::fromUtf8(window_text::kInstructionFilter),
                                               QString(), DirectoryOf(instructionPath_));
  if (chosen) OpenInstructionFile(NativePath(*chosen));
}

void OpenCommands::OnOpenProgram() {
  // The run thread reads memory and the address index.
  if (parts_.session.Busy()) return;
  const auto chosen = parts_.dialogs->OpenFile(parts_.window, QString::fromUtf8(window_text::kProgramFilter),
                                               QFile::decodeName(QByteArray::fromStdString(programName_)),
                                               DirectoryOf(programPath_));
  if (chosen) OpenProgram(NativePath(*chosen));
}

void OpenCommands::OnReload() {
  if (parts_.session.Busy() || (instructionPath_.empty() && programPath_.empty())) return;
  // Taken before the instruction file empties the listing.
  std::vector<ListingLine> before = ListedBreakpoints();
  // When the last reload emptied the listing, listedPath_ is empty and ListedBreakpoints returned
  // nothing. The marks saved then are used instead, but only for the same program.
  if (listedPath_ != programPath_ && carriedPath_ == programPath_) before = carriedLines_;
  if (!instructionPath_.empty() && !OpenInstructionFile(instructionPath_)) return;
  if (programPath_.empty()) return;
  if (!OpenProgram(programPath_)) {
    // A failed pass leaves the listing as it was; only an emptied one loses the marks.
    if (listedPath_ != programPath_) {
      // Example: the instruction file loads and clears listedPath_, then the program fails; the
      // marks are kept here. If the next reload fails in the same way, it takes them up and stores
      // them again, so they last until an assembly succeeds.
      carriedPath_ = programPath_;
      carriedLines_ = std::move(before);
    }
    return;
  }
  const std::vector<int32_t> rows = CarryBreakpoints(before, listedLines_);
  // rows is a local, so the pointer is good only during this call.
  RefreshViews(parts_, RefreshPoint::BreakpointsCarried, {.rows = &rows});
}

void OpenCommands::OpenDropped(const QStringList& paths) {
  if (parts_.session.Busy()) return;
  QStringList instructionFiles;
  QStringList programs;
  QStringList refused;
  for (const QString& path : paths) {
    const QFileInfo file(path);
    if (file.isFile() && HasSuffix(file, "ops")) {
      instructionFiles << file.absoluteFilePath();
    } else if (file.isFile() && HasSuffix(file, "asm")) {
      programs << file.absoluteFilePath();
    } else {
      refused << QString::fromStdString(DecodeForDisplay(FileNameOf(NativePath(path))));
    }
  }
  if (!refused.isEmpty()) {
    parts_.messages->Show(BoxKind::Error, QString::fromUtf8(window_text::kDropRefused).arg(refused.join(u'\n')));
  }
  for (const QString& path : instructionFiles) {
    // A program needs the instruction set it was written for.
    if (!OpenInstructionFile(NativePath(path))) return;
  }
  for (const QString& path : programs) OpenProgram(NativePath(path));
}

bool OpenCommands::OpenInstructionFile(const std::string& path) {
  Session& session = parts_.session;
  // The path is stored and watched before loading, so a file that fails can be corrected and
  // reloaded by name. OnReload passes instructionPath_ itself, which makes this a harmless
  // self-assignment.
  instructionPath_ = path;
  instructionName_ = FileNameOf(instructionPath_);
  watch_.Watch(instructionPath_, programPath_);
  RefreshViews(parts_, RefreshPoint::InstructionFileNamed, {.fileName = instructionName_});
  const bool loaded = session.LoadInstructionSet(instructionPath_);
  if (loaded) {
    listedPath_.clear();
    listedLines_.clear();
  }
  RefreshViews(parts_, RefreshPoint::InstructionsLoaded, {.succeeded = loaded});
  return loaded;
}

bool OpenCommands::OpenProgram(const std::string& path) {
  Session& session = parts_.session;
  programPath_ = path;
  programName_ = FileNameOf(programPath_);
  watch_.Watch(instructionPath_, programPath_);
  RefreshViews(parts_, RefreshPoint::ProgramNamed, {.fileName = programName_});
  const bool assembled = session.AssembleProgram(programPath_);
  RefreshViews(parts_, RefreshPoint::ProgramOpened, {.succeeded = assembled});
  if (assembled) {
    listedPath_ = programPath_;
    listedLines_ = BreakpointLines(session.Assembler());
    // OnReload works on its own copy of the carried marks, so they can be dropped here before it
    // places them.
    carriedPath_.clear();
    carriedLines_.clear();
  }
  return assembled;
}

std::vector<ListingLine> OpenCommands::ListedBreakpoints() const {
  if (listedPath_ != programPath_) return {};
  std::vector<ListingLine> lines = listedLines_;
  for (ListingLine& line : lines) {
    // The user may have toggled marks since the assembly, so they are read from the listing now
    // and not from listedLines_.
    line.breakpoint = (parts_.listing->MarkerState(line.row) & ProgramListing::kBreakpointBit) != 0;
  }
  return lines;
}
