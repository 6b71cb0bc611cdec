#include "ui/views/microprogram_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "machine/machine_context.h"
#include "machine/messages.h"
#include "session/microprogram_rows.h"
#include "session/session.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"
#include "ui/platform/list_control.h"
#include "ui/views/view_texts.h"

namespace {

const QColor kText(0, 0, 0);
const QColor kPlain(255, 255, 255);
const QColor kNextStage(255, 255, 160);
const QColor kRunStage(224, 224, 224);
const QColor kHolds(0, 128, 0);
const QColor kFails(192, 0, 0);

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

MicroprogramWindow::MicroprogramWindow(QWidget* owner) : CompanionDialog(owner, Qt::Window | Qt::Tool) {
  using namespace view_text;
  setWindowTitle(QString::fromUtf8(kMicroprogramCaption));
  setFont(FontFor(kPGothicFace, 10));
  const DialogUnits units(font());
  resize(units.ToPixels(QSize(230, 160)));

  header_ = new QLabel(this);
  stages_ = new ListControl(this);
  stages_->setFont(FontFor(kGothicFace, 9));
  stages_->SetSingleSelection(true);
  stages_->SetEmptyText(QString::fromUtf8(kMicroprogramEmpty));
  stages_->InsertColumn(RunMark, QString(), units.ToPixels(QSize(10, 0)).width(), Qt::AlignCenter);
  stages_->InsertColumn(Stage, QString::fromUtf8(kMicroprogramStageColumn), units.ToPixels(QSize(28, 0)).width(),
                        Qt::AlignRight);
  stages_->InsertColumn(MicroOp, QString::fromUtf8(kMicroprogramMicroOpColumn), units.ToPixels(QSize(110, 0)).width());
  stages_->InsertColumn(Condition, QString::fromUtf8(kMicroprogramConditionColumn),
                        units.ToPixels(QSize(56, 0)).width());

  auto* buttons = new QHBoxLayout;
  const char* const texts[CommandCount] = {kStepItem, kStepStageItem, kBackInstructionItem, kBackStageItem};
  for (int i = 0; i < CommandCount; ++i) {
    buttons_[i] = new QPushButton(QString::fromUtf8(texts[i]), this);
    buttons_[i]->setAutoDefault(false);
    buttons->addWidget(buttons_[i]);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header_);
  layout->addWidget(stages_, 1);
  layout->addLayout(buttons);
  hide();
}

void MicroprogramWindow::Refresh(const Session& session) {
  ShowRows(BuildMicroprogramRows(session.Machine(), session.Stepper(), g_flags));
}

void MicroprogramWindow::ShowRows(const MicroprogramRows& shown) {
  using namespace view_text;
  if (!shown.known) {
    header_->setText(QString::fromUtf8(kMicroprogramNoInstruction));
  } else {
    header_->setText(FromUtf8(FormatText(kMicroprogramHeaderFormat, shown.pattern.c_str(), shown.opcode, shown.address)));
  }
  int nextRow = -1;
  {
    ListUpdateScope update(*stages_);
    stages_->DeleteAllRows();
    for (const MicroprogramRow& row : shown.rows) {
      const int index = stages_->InsertRow(stages_->RowCount());
      if (row.firstOfStage) {
        stages_->SetCellText(index, RunMark, row.ran ? QString::fromUtf8(kMicroprogramRunMark) : QString());
        stages_->SetCellText(index, Stage, QString::number(row.stage));
      }
      // "&" in a micro-operation is an operator, not a mnemonic prefix.
      stages_->SetCellText(index, MicroOp, FromUtf8(row.text).replace('&', QStringLiteral("&&")));
      if (!row.condition.empty()) {
        const char* verdict = row.holds ? kMicroprogramHolds : kMicroprogramFails;
        stages_->SetCellText(index, Condition, FromUtf8(row.condition) + QString::fromUtf8(verdict));
      }
      const QColor background = row.next ? kNextStage : row.ran ? kRunStage : kPlain;
      for (int column = 0; column < ColumnCount; ++column) stages_->SetCellColors(index, column, kText, background);
      if (!row.condition.empty()) stages_->SetCellTextColor(index, Condition, row.holds ? kHolds : kFails);
      stages_->SetCellBold(index, Stage, row.next);
      if (row.next && nextRow < 0) nextRow = index;
    }
  }
  // The stage that runs next stays in view, with its last row where it can be.
  if (nextRow >= 0) {
    int lastRow = nextRow;
    const auto rows = static_cast<int>(shown.rows.size());
    while (lastRow + 1 < rows && !shown.rows[static_cast<size_t>(lastRow) + 1].firstOfStage) ++lastRow;
    stages_->scrollTo(stages_->Model()->index(lastRow, 0));
    stages_->scrollTo(stages_->Model()->index(nextRow, 0));
  }
}

void MicroprogramWindow::SetBusy(bool busy) {
  for (QPushButton* button : buttons_) button->setEnabled(!busy);
}

