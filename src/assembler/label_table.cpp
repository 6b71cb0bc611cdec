/*
 * Keeps labels in an array in the order they were added and finds them through a map from name to
 * array position. Positions, unlike pointers, stay valid when the array grows.
 */
#include "assembler/label_table.h"

LabelEntry* LabelTable::Find(std::string_view name) {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &entries_[found->second];
}

const LabelEntry* LabelTable::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &entries_[found->second];
}

bool LabelTable::Add(std::string_view name, int32_t address) {
  // The current size is the position the new entry takes below.
  if (!byName_.emplace(std::string(name), entries_.size()).second) return false;
  entries_.push_back(LabelEntry{std::string(name), address});
  return true;
}

void LabelTable::Clear() {
  entries_.clear();
  byName_.clear();
}

bool LabelTable::Lookup(std::string_view name, int32_t& address) const {
  const LabelEntry* entry = Find(name);
  if (!entry || entry->address < 0) return false;
  address = entry->address;
  return true;
}
