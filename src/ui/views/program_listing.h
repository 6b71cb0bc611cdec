#pragma once
// The program listing: one row per source line with address, bytes, label and
// source text, and a marker image per row for the program counter (bit 0 of the
// row's marker state) and a breakpoint (bit 1).
#include <functional>

#include "ui/platform/list_control.h"

class CAssembler;

class ProgramListing : public ListControl {
 public:
  enum Column { Marker = 0, Address, Code, Label, Source };
  static constexpr int kCurrentBit = 1;
  static constexpr int kBreakpointBit = 2;

  explicit ProgramListing(QWidget* parent);

  // Creates the columns for the list's present width.
  void SetupListing();
  // Rebuilds the rows from the assembler; all marker states become 0 and the
  // view starts at the left edge.
  void FillListing(const CAssembler& assembler);
  void Empty();
  // A click on the listing: toggles the breakpoint of the selected code row.
  void OnListingClick(CAssembler& assembler, bool busy);
  // Sets or clears the breakpoint of a row, in its marker and its index entry;
  // rows without bytes take none.
  void SetBreakpoint(CAssembler& assembler, int row, bool on);
  // Moves the current-row marker; -1 for none.
  void SetCurrentRow(int row);
  int CurrentRow() const { return currentRow_; }
  int MarkerState(int row) const;

  // Shows a message without icon; replaceable for tests.
  std::function<void(const QString&)> showPlainMessage;

  // Scrolls rows into view vertically only: a click in the wide source column
  // must not push the marker and address columns out of sight.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void FillRows(const CAssembler& assembler);
  void SetMarkerState(int row, int state);

  int currentRow_ = -1;
};
