#include "ui/views/memory_view_group.h"

#include "formats/memory_row.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/posting.h"
#include "ui/views/memory_data_window.h"
#include "ui/views/memory_list.h"
#include "ui/views/view_texts.h"
#include "ui/views/watch_list.h"

MemoryViewGroup::MemoryViewGroup(MemoryList& list, WatchList& watch, CMemoryData& inspector, QWidget& mainWindow,
                                 MemorySource source, MemoryEditor& editor, QtMessageSink& messages)
    : list_(list), watch_(watch), inspector_(inspector), mainWindow_(mainWindow), source_(source), editor_(editor),
      messages_(messages) {}

void MemoryViewGroup::Setup(int dpi) {
  list_.SetupMemoryList(dpi, Image());
  watch_.SetupWatchList(dpi);
  QObject::connect(&list_, &ListControl::CellClicked, &list_, [this](int, int, Qt::MouseButton button, bool) {
    if (button == Qt::LeftButton) OnMemoryListClick();
  });
  QObject::connect(&watch_, &ListControl::ComboSelected, &watch_,
                   [this](int row, int column) { OnWatchSelection(row, column); });
  inspector_.postWriteRequest = [this](int32_t address, uint8_t byte) {
    PostCall(&mainWindow_, [this, address, byte] { OnWriteMemory(address, byte); });
  };
  inspector_.showError = [this](const QString& text) { messages_.Show(BoxKind::Error, text); };
}

void MemoryViewGroup::RefreshAllMemoryRows() {
  list_.RefreshAllRows(Image());
  ShowInspectorAddress();
  RefreshPanels();
}

void MemoryViewGroup::RefreshChangedMemoryRows() {
  const std::vector<int32_t>& written = *source_.writtenAddresses;
  list_.RefreshChangedRows(Image(), written);
  const int32_t shown = inspector_.Address();
  for (int32_t address : written) {
    if (address == shown || WordRowOf(address) == shown) {
      ShowInspectorAddress();
      break;
    }
  }
  if (!written.empty()) RefreshPanels();
}

void MemoryViewGroup::RefreshWatchRows() { watch_.RefreshWatchRows(Image()); }

void MemoryViewGroup::RefreshEditedRows(int32_t address) {
  list_.UpdateRow(WordRowOf(address), Image());
  list_.UpdateRow(address, Image());
}

void MemoryViewGroup::FollowRun() {
  list_.RefreshAllRows(Image());
  ShowInspectorAddress();
}

void MemoryViewGroup::RefreshInspector() {
  ShowInspectorAddress();
  RefreshPanels();
}

void MemoryViewGroup::OnMemoryListClick() {
  // The run thread writes memory: the views wait for the run's end.
  if (Running()) {
    list_.ClearSelection();
    return;
  }
  const int row = list_.SelectedRow();
  if (row < 0) {
    messages_.Show(BoxKind::Plain, QString::fromUtf8(view_text::kNoItemSelected));
    return;
  }
  ShowInspectorAt(row);
  PresentInspector();
}

void MemoryViewGroup::OnWatchSelection(int row, int column) {
  watch_.OnWatchSelection(row, column);
  if (Running()) {
    watch_.RefreshWatchAddresses();  // the values follow at the run's end
    return;
  }
  RefreshWatchRows();
}

void MemoryViewGroup::OnWriteMemory(int32_t address, uint8_t byte) {
  if (address < 0 || address >= MemoryList::kRows) return;
  editor_.EditMemory(address, byte);
}

void MemoryViewGroup::ShowInspector() {
  if (!Running()) ShowInspectorAddress();
  PresentInspector();
}

void MemoryViewGroup::ShowInspectorAddress() { ShowInspectorAt(inspector_.Address()); }

void MemoryViewGroup::ShowInspectorAt(int32_t address) {
  inspector_.ShowMemoryData(address, source_.memory[address], source_.memory[(address + 1) % MemoryList::kRows]);
}

void MemoryViewGroup::RefreshPanels() {
  if (panels_ == nullptr) return;
  for (DevicePanelView* panel : *panels_) panel->UpdateModel();
}

void MemoryViewGroup::PresentInspector() {
  inspector_.show();
  inspector_.raise();
  inspector_.activateWindow();
  if (placed_) return;
  // Beside the main window: left edge at its right edge, bottoms aligned.
  const QRect main = mainWindow_.frameGeometry();
  inspector_.move(main.right() + 1, main.bottom() + 1 - inspector_.frameGeometry().height());
  placed_ = true;
}
