#pragma once
// The breakpoints of the address index, copied into a flat table for the run
// thread. Breakpoints cannot change during a run (the listing ignores clicks
// then), and a table lookup is far cheaper per instruction than a tree search.
#include <array>
#include <cstdint>
#include <vector>

#include "machine/machine.h"

class AddressIndex;

class BreakpointTable {
 public:
  void Take(const AddressIndex& index);
  bool Has(int32_t address) const {
    if (static_cast<uint32_t>(address) < static_cast<uint32_t>(kMemorySize)) return marks_[address] != 0;
    return !outside_.empty() && HasOutside(address);
  }

 private:
  bool HasOutside(int32_t address) const;

  std::array<uint8_t, kMemorySize> marks_{};
  std::vector<int32_t> outside_;  // breakpoints at addresses no instruction can be fetched from
};
