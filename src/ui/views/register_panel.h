#pragma once
// The register group (AC, B, WA, X, PC in four radices) and the flag group of
// the main window. The boxes are written from the machine; an entry is read
// back in its box's radix.
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "formats/value_formats.h"

class CMachine;
class DialogUnits;

enum class FlagBox { Carry = 0, Zero = 1, Sign = 2, Halt = 3 };

struct RegisterEntryValue {
  std::string name;
  int32_t value = 0;
};

class RegisterPanel : public QWidget {
 public:
  static constexpr int kRegisterCount = 5;  // AC, B, WA, X, PC
  static constexpr int kRadixCount = 4;
  // The radix of each column of boxes, left to right.
  static constexpr std::array<Radix, kRadixCount> kColumnRadix{Radix::Hex, Radix::Binary, Radix::Decimal,
                                                              Radix::SignedDecimal};
  // Both groups, in the main window's dialog units.
  static constexpr QRect kUnitsRect{302, 22, 185, 119};

  RegisterPanel(const DialogUnits& units, QWidget* parent);

  // Rewrites all 20 boxes from the machine's current values.
  void DisplayRefresh(const CMachine& machine);
  // Rewrites the four boxes of one register with `value`, reduced to its
  // width, without reading the machine (which a run may be changing).
  void ShowRegister(const std::string& name, int32_t value);
  // Sets the four flag boxes from g_flags and the halt flag.
  void FlagRefresh(const CMachine& machine);

  bool IsRegisterBox(const QObject* object) const;
  // Reads the entry of a register box in its radix. On refusal the message has
  // been shown and the machine and the box are left as they are.
  std::optional<RegisterEntryValue> ReadEntry(const QObject* box) const;

  QLineEdit* Box(int registerRow, Radix radix) const;
  QCheckBox* Flag(FlagBox box) const { return flags_[static_cast<int>(box)]; }
  // Row of a register name in the panel, -1 for an unshown register.
  static int RowOf(const std::string& name);

 protected:
  // Escape in a box puts back the text the panel last wrote there.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowRow(int row, int32_t value);

  std::array<std::array<QLineEdit*, kRadixCount>, kRegisterCount> boxes_{};
  std::array<std::array<QString, kRadixCount>, kRegisterCount> shown_{};
  std::array<QCheckBox*, 4> flags_{};
};
