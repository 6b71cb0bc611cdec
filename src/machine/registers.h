#pragma once
// The register table: names, kinds and widths, with a current and a next value per register.
#include <cstdint>
#include <string>
#include <vector>

enum RegisterKind : int32_t {
  Plain = 0,
  Accumulator8 = 2,
  Accumulator16 = 3,
  Composite = 4,  // MDRW: read as MDRH:MDR, never stored
};

struct RegisterEntry {
  std::string name;
  int32_t kind = Plain;
  int32_t width = 8;
};

struct RegisterTable {
  std::vector<RegisterEntry> entries;
  // Values are not reduced to the register's width; readers mask as they need.
  std::vector<int32_t> values;
  std::vector<int32_t> nextValues;

  int32_t Count() const { return static_cast<int32_t>(entries.size()); }
  bool IsValid(int32_t index) const { return index >= 0 && index < Count(); }
  // Position of the register with exactly this name, or -1.
  int32_t Find(const std::string& name) const;
};
