/*
 * Turns the assembler's rows into a coloured five-column table and keeps a two-bit state per row
 * for the current line and the breakpoint. SetupListing has to run before FillListing, which
 * starts from the width of the Source column. A click goes through OnListingClick to
 * SetBreakpoint, which updates the row and the assembler's address index; SetCurrentRow touches
 * the row alone. Both write through SetMarkerState, so the stored state and the picture agree.
 */
#include "ui/views/program_listing.h"

#include <QMessageBox>
#include <QScrollBar>
#include <algorithm>

#include "assembler/assembler.h"
#include "machine/messages.h"
#include "text/display_text.h"
#include "ui/views/view_texts.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kAddressBackground(192, 255, 255);
const QColor kCodeBackground(255, 192, 255);

QString Decoded(const std::string& bytes) { return QString::fromStdString(DecodeForDisplay(bytes)); }

}  // namespace

ProgramListing::ProgramListing(QWidget* parent) : ListControl(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  SetSelectionAlwaysShown(true);
  SetTooltipsEnabled(true);
  showPlainMessage = [this](const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, window()->windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
  };
}

// The first four columns take 3, 6, 9 and 8 sixty-fourths of the width and Source takes the rest.
// With w = 640 they get 30, 60, 90 and 80, which leaves 640 - 260 - 2 = 378.
void ProgramListing::SetupListing() {
  const int w = width() - 2;
  static constexpr int kNumerators[] = {3, 6, 9, 8};
  const char* const titles[] = {"", "Addr", "命令", "ラベル"};
  int used = 0;
  for (int column = 0; column < 4; ++column) {
    const int columnWidth = kNumerators[column] * w / 64;
    InsertColumn(column, QString::fromUtf8(titles[column]), columnWidth, Qt::AlignLeft);
    used += columnWidth;
  }
  InsertColumn(Source, QStringLiteral("アセンブリコード"), w - used - 2, Qt::AlignLeft);
}

void ProgramListing::FillListing(const CAssembler& assembler) {
  FillRows(assembler);
  // After the model has announced the new rows, which keeps the old offset.
  horizontalScrollBar()->setValue(0);
}

void ProgramListing::FillRows(const CAssembler& assembler) {
  // The scope ends when this method returns, before FillListing resets the horizontal offset; that
  // is why the filling is a method of its own.
  ListUpdateScope scope(*this);
  DeleteAllRows();
  // Starting from the present width means a refill can widen the Source column but not narrow it.
  int widest = ColumnWidth(Source);
  for (const ListingRow& row : assembler.rows) {
    const int index = InsertRow(row.lineIndex);
    // A negative address marks a row without one and leaves the cell blank; 31 is shown as " 01F".
    const QString address =
        row.address >= 0 ? QString::fromStdString(FormatText(" %03X", row.address)) : QString();
    SetCellText(index, Address, address);
    SetCellColors(index, Address, kBlack, kAddressBackground);
    SetCellText(index, Code, QStringLiteral(" ") + QString::fromStdString(row.codeText));
    SetCellColors(index, Code, kBlack, kCodeBackground);
    SetCellText(index, Label, row.label.empty() ? QString() : Decoded(row.label) + QStringLiteral(":"));
    SetCellColors(index, Label, kBlack, kWhite);
    const QString source = Decoded(row.sourceText);
    SetCellText(index, Source, source);
    SetCellColors(index, Source, kBlack, kWhite);
    SetCellTooltip(index, Source, source);
    SetMarkerState(index, 0);
    widest = std::max(widest, TextWidth(source));
  }
  SetColumnWidth(Source, std::min(widest, 0xFFFF));
}

void ProgramListing::Empty() {
  ListUpdateScope scope(*this);
  DeleteAllRows();
}

void ProgramListing::OnListingClick(CAssembler& assembler, bool busy) {
  if (busy) {
    ClearSelection();
    return;
  }
  const int row = SelectedRow();
  if (row < 0) {
    showPlainMessage(QString::fromUtf8(view_text::kNoItemSelected));
    return;
  }
  // The row number was taken above because clearing the selection loses it.
  ClearSelection();
  SetBreakpoint(assembler, row, (MarkerState(row) & kBreakpointBit) == 0);
}

void ProgramListing::SetBreakpoint(CAssembler& assembler, int row, bool on) {
  const int32_t address = assembler.RowAddress(row);
  if (!assembler.hasRowAddresses || address == -1 || row < 0 || row >= RowCount()) return;
  // Only the breakpoint bit changes: setting it on the current row turns state 1 into 3, and
  // clearing it gives 1 again.
  SetMarkerState(row, on ? MarkerState(row) | kBreakpointBit : MarkerState(row) & ~kBreakpointBit);
  if (AddressIndexEntry* entry = assembler.FindAddress(address)) entry->breakpoint = on ? 1 : 0;
}

void ProgramListing::SetCurrentRow(int row) {
  // currentRow_ survives a refill or Empty, so the old index may lie past the end of a shorter
  // list.
  if (currentRow_ >= 0 && currentRow_ < RowCount()) {
    SetMarkerState(currentRow_, MarkerState(currentRow_) & ~kCurrentBit);
  }
  currentRow_ = row;
  if (row >= 0 && row < RowCount()) SetMarkerState(row, MarkerState(row) | kCurrentBit);
}

void ProgramListing::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const int left = horizontalScrollBar()->value();
  ListControl::scrollTo(index, hint);
  horizontalScrollBar()->setValue(left);
}

int ProgramListing::MarkerState(int row) const { return static_cast<int>(RowData(row) & 3u); }

void ProgramListing::SetMarkerState(int row, int state) {
  SetRowData(row, static_cast<quint64>(state));
  SetCellImage(row, Marker, state);
}
