/*
 * Shows five registers in four radices and four flags, and reads a typed register value back.
 * Values flow from the machine through ShowRow, which records each text in shown_ before putting
 * it in the box; Escape restores from that record. ReadEntry only parses: the caller writes the
 * machine. The tables in the unnamed namespace drive layout and lookup, so a row number means the
 * same register in kRows, boxes_ and shown_.
 */
#include "ui/views/register_panel.h"

#include <QKeyEvent>

#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"
#include "ui/platform/cached_controls_style.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"

namespace {

// The tables below hold main-window coordinates; Place subtracts this origin to get positions
// inside the panel.
constexpr int kOriginX = RegisterPanel::kUnitsRect.x();
constexpr int kOriginY = RegisterPanel::kUnitsRect.y();

struct RegisterRow {
  const char* name;
  ValueWidth width;
  int labelX;
  int labelY;
  // Hex, binary, decimal, signed: x, y, width (height is 12 for all).
  int boxes[RegisterPanel::kRadixCount][3];
};

// The index in this table is the row number that RowOf returns and Box expects, so reordering the
// entries also requires changing kRefreshOrder.
constexpr RegisterRow kRows[RegisterPanel::kRegisterCount] = {
    {"AC", ValueWidth::Bits8, 306, 47, {{320, 44, 12}, {347, 44, 37}, {420, 44, 17}, {450, 44, 27}}},
    {"B", ValueWidth::Bits8, 309, 60, {{320, 57, 12}, {347, 57, 37}, {420, 57, 17}, {450, 57, 27}}},
    {"WA", ValueWidth::Bits16, 306, 73, {{320, 70, 20}, {347, 70, 68}, {420, 70, 25}, {450, 70, 27}}},
    {"X", ValueWidth::Bits16, 309, 86, {{320, 83, 20}, {347, 83, 68}, {420, 83, 25}, {450, 83, 27}}},
    {"PC", ValueWidth::Bits16, 306, 99, {{320, 96, 20}, {347, 96, 68}, {420, 97, 25}, {450, 97, 27}}},
};

// Refresh order of the rows: PC, X, WA, AC, B.
constexpr int kRefreshOrder[RegisterPanel::kRegisterCount] = {4, 3, 2, 0, 1};

struct Heading {
  const char* text;
  int x;
};
constexpr Heading kHeadings[] = {{"16進数", 319}, {"2進数", 358}, {"10進数", 419}, {"符号付", 451}};

struct FlagLayout {
  const char* text;
  int x;
  int width;
};
// The order must match FlagBox: the constructor fills flags_ by position here, while FlagRefresh
// and Flag index it by the enumerator.
constexpr FlagLayout kFlags[] = {{"Carry", 319, 34}, {"Zero", 357, 31}, {"Sign", 391, 30}, {"Halt", 429, 29}};

// Geometry of a main-window rectangle inside the panel.
QRect Place(const DialogUnits& units, int x, int y, int width, int height) {
  // Both corners are converted to pixels before subtracting, so a child lands on the same pixel as
  // if it were placed directly in the main window, with no extra rounding. The point (302, 22)
  // becomes (0, 0).
  const QRect origin = units.ToPixels(kOriginX, kOriginY, 0, 0);
  return units.ToPixels(x, y, width, height).translated(-origin.topLeft());
}

std::string TextFor(int32_t value, ValueWidth width, Radix radix) {
  switch (radix) {
    case Radix::Hex:
      return HexText(value, width);
    case Radix::Binary:
      return BinaryText(value, width);
    case Radix::Decimal:
      return DecimalText(value, width);
    case Radix::SignedDecimal:
      return SignedText(value, width);
  }
  // Reached only if the radix is none of the four enumerators above.
  return {};
}

// The bit mask comes from the machine's flag table, but the bits themselves are in the global
// g_flags. A name missing from the table reads as a clear flag.
bool FlagSet(const CMachine& machine, const char* name) {
  const int32_t position = machine.FindFlag(name);
  return position != -1 && (g_flags & static_cast<uint32_t>(machine.flagTable[position].mask)) != 0;
}

}  // namespace

RegisterPanel::RegisterPanel(const DialogUnits& units, QWidget* parent) : QWidget(parent) {
  setGeometry(units.ToPixels(kUnitsRect));
  // The group boxes are siblings of the labels and edits, not their parents, so Place serves all
  // of them. They are created first because later siblings are stacked above earlier ones.
  auto* registers = new QGroupBox(QStringLiteral("レジスタ"), this);
  registers->setGeometry(Place(units, 302, 22, 185, 91));
  auto* flagGroup = new QGroupBox(QStringLiteral("フラグ"), this);
  flagGroup->setGeometry(Place(units, 302, 115, 185, 26));
  for (QGroupBox* group : {registers, flagGroup}) CachedControlsStyle::UseForGroupBoxOnGround(*group);

  for (const Heading& heading : kHeadings) {
    auto* label = new QLabel(QString::fromUtf8(heading.text), this);
    label->setGeometry(Place(units, heading.x, 34, 30, 8));
  }

  const QFont boxFont = FontFor(kGothicFace, 10);
  for (int row = 0; row < kRegisterCount; ++row) {
    const RegisterRow& layout = kRows[row];
    auto* label = new QLabel(QString::fromUtf8(layout.name), this);
    label->setGeometry(Place(units, layout.labelX, layout.labelY, 12, 8));
    for (int radix = 0; radix < kRadixCount; ++radix) {
      const int* box = layout.boxes[radix];
      auto* edit = new QLineEdit(this);
      // The names run from "AC.0" for the hexadecimal box of AC to "PC.3" for the signed box of
      // PC.
      edit->setObjectName(QStringLiteral("%1.%2").arg(QString::fromUtf8(layout.name)).arg(radix));
      edit->setFont(boxFont);
      edit->setGeometry(Place(units, box[0], box[1], box[2], 12));
      edit->setTextMargins(0, 0, 0, 0);
      const bool rightAligned = kColumnRadix[radix] == Radix::Decimal || kColumnRadix[radix] == Radix::SignedDecimal;
      edit->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      // With the panel as filter, eventFilter sees Escape before the box does.
      edit->installEventFilter(this);
      boxes_[row][radix] = edit;
    }
  }

  for (int i = 0; i < 4; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kFlags[i].text), this);
    box->setGeometry(Place(units, kFlags[i].x, 126, kFlags[i].width, 10));
    flags_[i] = box;
  }

  // Tab order follows the rows and radices as laid out.
  for (int row = 0; row < kRegisterCount; ++row) {
    for (int radix = 0; radix < kRadixCount; ++radix) {
      // The very first box has no predecessor. The first box of a later row follows the last box
      // of the row above, so B in hexadecimal comes after AC in signed decimal.
      if (row + radix > 0) {
        QWidget* previous = radix > 0 ? boxes_[row][radix - 1] : boxes_[row - 1][kRadixCount - 1];
        setTabOrder(previous, boxes_[row][radix]);
      }
    }
  }
}

void RegisterPanel::DisplayRefresh(const CMachine& machine) {
  for (int row : kRefreshOrder) ShowRow(row, machine.GetRegister(kRows[row].name));
}

// A register the panel does not show is ignored.
void RegisterPanel::ShowRegister(const std::string& name, int32_t value) {
  const int row = RowOf(name);
  if (row >= 0) ShowRow(row, value);
}

void RegisterPanel::ShowRow(int row, int32_t value) {
  const RegisterRow& layout = kRows[row];
  for (int radix = 0; radix < kRadixCount; ++radix) {
    // This copy is what Escape puts back, so text must reach a box through here; a direct setText
    // would leave an outdated copy.
    shown_[row][radix] = QString::fromStdString(TextFor(value, layout.width, kColumnRadix[radix]));
    boxes_[row][radix]->setText(shown_[row][radix]);
    // Setting the text moves the cursor to its end; moving it back to the start keeps the leading
    // digits in view in a narrow box.
    boxes_[row][radix]->setCursorPosition(0);
  }
}

void RegisterPanel::FlagRefresh(const CMachine& machine) {
  flags_[static_cast<int>(FlagBox::Zero)]->setChecked(FlagSet(machine, "Z"));
  flags_[static_cast<int>(FlagBox::Sign)]->setChecked(FlagSet(machine, "S"));
  flags_[static_cast<int>(FlagBox::Carry)]->setChecked(FlagSet(machine, "C"));
  // Halt is a field of the machine, not a bit in g_flags like the other three.
  flags_[static_cast<int>(FlagBox::Halt)]->setChecked(machine.halt != 0);
}

// Lets a caller tell a widget that is no register box from a refused entry, since ReadEntry
// returns nullopt for both.
bool RegisterPanel::IsRegisterBox(const QObject* object) const {
  for (const auto& row : boxes_) {
    for (const QLineEdit* box : row) {
      if (box == object) return true;
    }
  }
  return false;
}

std::optional<RegisterEntryValue> RegisterPanel::ReadEntry(const QObject* object) const {
  for (int row = 0; row < kRegisterCount; ++row) {
    for (int radix = 0; radix < kRadixCount; ++radix) {
      if (boxes_[row][radix] != object) continue;
      const std::string text = boxes_[row][radix]->text().toStdString();
      // The column decides the radix and the row decides the width, so the same digits "10" read
      // as sixteen in the first column and as two in the second.
      const TypedValue typed = ReadTypedValue(text, kColumnRadix[radix], kRows[row].width);
      if (!typed.ok) {
        ShowErrorMessage(typed.message);
        return std::nullopt;
      }
      return RegisterEntryValue{kRows[row].name, typed.value};
    }
  }
  return std::nullopt;
}

bool RegisterPanel::eventFilter(QObject* watched, QEvent* event) {
  // The type test must come first: the cast to QKeyEvent is valid only for a key event.
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
  for (int row = 0; row < kRegisterCount; ++row) {
    for (int radix = 0; radix < kRadixCount; ++radix) {
      if (boxes_[row][radix] != watched) continue;
      boxes_[row][radix]->setText(shown_[row][radix]);
      boxes_[row][radix]->setCursorPosition(0);
      // Returning true consumes the key, so neither the box nor a surrounding dialog acts on
      // Escape as well.
      return true;
    }
  }
  return false;
}

QLineEdit* RegisterPanel::Box(int registerRow, Radix radix) const {
  // The column is the position of the radix in kColumnRadix, for example 2 for Decimal. The row is
  // not checked and must be from 0 to 4.
  const auto column = std::find(kColumnRadix.begin(), kColumnRadix.end(), radix) - kColumnRadix.begin();
  return boxes_[registerRow][static_cast<size_t>(column)];
}

// The comparison is exact: "PC" gives 4, while "pc" gives -1.
int RegisterPanel::RowOf(const std::string& name) {
  for (int row = 0; row < kRegisterCount; ++row) {
    if (name == kRows[row].name) return row;
  }
  return -1;
}
