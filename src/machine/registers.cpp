/*
 * Finds a register by scanning the entries in order.
 */
#include "machine/registers.h"

int32_t RegisterTable::Find(const std::string& name) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (entries[i].name == name) return i;
  }
  return -1;
}
