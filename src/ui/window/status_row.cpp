/*
 * Builds the row of sunken labels and keeps the two file name fields in step with their NameState.
 * Showing a name sets Named, a change on disk moves Named to Changed, and the not-loaded text goes
 * back to None, so text and state have to be set together.
 */
#include "ui/window/status_row.h"

#include "engine/run_status.h"
#include "text/display_text.h"
#include "ui/platform/dialog_units.h"
#include "ui/window/window_texts.h"

namespace {

QLabel* MakeField(QWidget* parent, const DialogUnits& units, const QString& text, int x, int width) {
  const QRect origin = units.ToPixels(0, StatusRow::kUnitsRect.y(), 0, 0);
  auto* label = new QLabel(text, parent);
  // The rectangle is converted at the row's place in the window, then moved up by the band's top,
  // because a label's position is relative to the row widget.
  label->setGeometry(units.ToPixels(x, StatusRow::kUnitsRect.y(), width, 12).translated(0, -origin.y()));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

StatusRow::StatusRow(const DialogUnits& units, QWidget* parent) : QWidget(parent) {
  setGeometry(units.ToPixels(kUnitsRect));
  status_ = MakeField(this, units, QString::fromUtf8(kReadyStatusText.data(), kReadyStatusText.size()), 7, 129);
  MakeField(this, units, QStringLiteral("命令定義ファイル"), 139, 55);
  instructionFile_ = MakeField(this, units, QString::fromUtf8(window_text::kNotLoaded), 194, 126);
  MakeField(this, units, QStringLiteral("プログラム"), 324, 35);
  program_ = MakeField(this, units, QString::fromUtf8(window_text::kNotLoaded), 361, 126);
}

void StatusRow::ShowName(QLabel* field, NameState& state, const std::string& name) {
  field->setText(QStringLiteral(" ") + QString::fromStdString(DecodeForDisplay(name)));
  state = NameState::Named;
}

void StatusRow::MarkChanged(QLabel* field, NameState& state) {
  // A second change finds Changed and adds nothing, so the notice is not repeated; None keeps the
  // not-loaded text free of it.
  if (state != NameState::Named) return;
  field->setText(field->text() + QString::fromUtf8(window_text::kChangedOnDisk));
  state = NameState::Changed;
}

void StatusRow::ShowInstructionFileName(const std::string& name) { ShowName(instructionFile_, instructionState_, name); }

void StatusRow::ShowProgramName(const std::string& name) { ShowName(program_, programState_, name); }

void StatusRow::ShowInstructionFileNotLoaded() {
  instructionFile_->setText(QString::fromUtf8(window_text::kNotLoaded));
  instructionState_ = NameState::None;
}

void StatusRow::ShowProgramNotLoaded() {
  program_->setText(QString::fromUtf8(window_text::kNotLoaded));
  programState_ = NameState::None;
}
