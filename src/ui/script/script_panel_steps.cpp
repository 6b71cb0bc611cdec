// The script steps that reach into the device panels: choosing an address in
// one of their lists, and printing what they show for the smoke test to check.
#include <QComboBox>
#include <cstdio>

#include "ui/script/script_run.h"
#include "ui/window/companion_windows.h"
#include "ui/window/quillon_dlg.h"

namespace {

// One list a script can choose in, known by its window and list names together. The widget is
// looked up at each use, so the table holds no pointer to it.
struct PanelList {
  const char* window;
  const char* list;
  QComboBox* (*find)(const CompanionWindows& panels);
};

const std::vector<PanelList>& PanelLists() {
  static const std::vector<PanelList> lists = {
      {"led", "address1", [](const CompanionWindows& p) { return p.LedPanel()->Address1Combo(); }},
      {"led", "address0", [](const CompanionWindows& p) { return p.LedPanel()->Address0Combo(); }},
      {"led", "row", [](const CompanionWindows& p) { return p.LedPanel()->BitRowCombo(); }},
      {"matrix", "data", [](const CompanionWindows& p) { return p.MatrixPanel()->DataCombo(); }},
      {"matrix", "column", [](const CompanionWindows& p) { return p.MatrixPanel()->ColumnCombo(); }},
  };
  return lists;
}

// Puts a space before each byte, so 0x06 and 0x5B give " 06 5B" and the caller adds none after its
// colon.
QString Hex(const uint8_t* bytes, size_t count) {
  QString text;
  for (size_t i = 0; i < count; ++i) text += QString::asprintf(" %02X", bytes[i]);
  return text;
}

}  // namespace

QStringList ScriptPanelListNames() {
  QStringList names;
  for (const PanelList& list : PanelLists()) names << QStringLiteral("%1 %2").arg(list.window, list.list);
  return names;
}

// The address serves as the index of the entry, so this relies on lists that start at address 0
// and hold one entry per address.
void ScriptRun::ChooseAddress(const QStringList& arguments) {
  const PanelList* found = nullptr;
  for (const PanelList& list : PanelLists()) {
    if (arguments[0] == QLatin1String(list.window) && arguments[1] == QLatin1String(list.list)) found = &list;
  }
  if (found == nullptr) {
    Fail(QStringLiteral("no list %1 in window %2").arg(arguments[1], arguments[0]));
    return;
  }
  QComboBox* combo = found->find(*window_.Companions());
  bool ok = false;
  // Read in base 16, with or without 0x: "10" means entry 16.
  const int address = arguments[2].toInt(&ok, 16);
  if (!ok || address < 0 || address >= combo->count()) {
    Fail(QStringLiteral("address needs a hexadecimal address from 0 to %1: %2")
             .arg(QString::number(combo->count() - 1, 16).toUpper(), arguments[2]));
    return;
  }
  // A user could not reach a hidden list either, so the script has to show the panel first.
  if (!combo->isVisible()) {
    Fail(QStringLiteral("cannot choose in a window that is not shown: %1").arg(arguments[0]));
    return;
  }
  combo->setCurrentIndex(address);
  // Setting the index does not emit activated, which Qt keeps for the user's own choices, so it is
  // sent by hand. The index is set first, so that a slot reading the list finds the new entry.
  emit combo->activated(address);
}

void ScriptRun::PrintPanel(const QStringList& arguments) {
  const CompanionWindows& panels = *window_.Companions();
  QString bytes;
  // The order of the bytes is part of the output: left digit, right digit, then the LEDs, as in
  // "led: 06 5B 01".
  if (arguments[0] == QStringLiteral("led")) {
    const LedPanelModel& led = panels.LedPanel()->Model();
    const uint8_t shown[] = {led.LeftDigit(), led.RightDigit(), led.LitLeds()};
    bytes = Hex(shown, std::size(shown));
  } else if (arguments[0] == QStringLiteral("matrix")) {
    const MatrixPanelModel::Columns& columns = panels.MatrixPanel()->Model().ShownColumns();
    bytes = Hex(columns.data(), columns.size());
  } else {
    Fail(QStringLiteral("print shows a panel only (led or matrix): %1").arg(arguments[0]));
    return;
  }
  std::printf("%s:%s\n", qPrintable(arguments[0]), qPrintable(bytes));
  // Output to a pipe is buffered, and without the flush a waiting test would not see the line yet.
  std::fflush(stdout);
}
