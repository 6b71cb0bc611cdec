/*
 * Replaces the table's contents with the set breakpoints of an index: addresses within memory
 * become flags, and the others go to a list that is searched linearly.
 */
#include "assembler/breakpoint_table.h"

#include <algorithm>

#include "assembler/address_index.h"

void BreakpointTable::Take(const AddressIndex& index) {
  marks_.fill(0);
  outside_.clear();
  for (const AddressIndexEntry& entry : index.Entries()) {
    if (entry.breakpoint <= 0) continue;
    if (entry.address >= 0 && entry.address < kMemorySize) {
      marks_[entry.address] = 1;
    } else {
      outside_.push_back(entry.address);
    }
  }
}

bool BreakpointTable::HasOutside(int32_t address) const {
  return std::find(outside_.begin(), outside_.end(), address) != outside_.end();
}
