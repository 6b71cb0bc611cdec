/*
 * Turns the row addresses into a sorted entry array and threads a balanced search tree through it,
 * which lookups descend from the root. The tree's links point into the array itself, so adding an
 * entry after linking could move the array and leave them dangling.
 */
#include "assembler/address_index.h"

#include <algorithm>

void AddressIndex::Build(const std::vector<int32_t>& rowAddresses) {
  Clear();
  for (size_t row = 0; row < rowAddresses.size(); ++row) {
    if (rowAddresses[row] >= 0) {
      entries_.push_back(AddressIndexEntry{rowAddresses[row], static_cast<int32_t>(row), 0, nullptr, nullptr});
    }
  }
  std::sort(entries_.begin(), entries_.end(),
            [](const AddressIndexEntry& a, const AddressIndexEntry& b) { return a.address < b.address; });
  root_ = Link(0, entries_.size());
}

void AddressIndex::Clear() {
  entries_.clear();
  root_ = nullptr;
}

AddressIndexEntry* AddressIndex::Link(size_t lo, size_t hi) {
  if (lo >= hi) return nullptr;
  // The heading entry of lo..hi-1 (inclusive) is (lo + hi - 1 + 1) / 2.
  const size_t middle = (lo + hi) / 2;
  AddressIndexEntry& entry = entries_[middle];
  // For three entries the root is entry 1, and the ranges [0, 1) and [2, 3) give its two leaves.
  entry.lower = Link(lo, middle);
  entry.higher = Link(middle + 1, hi);
  return &entry;
}

AddressIndexEntry* AddressIndex::Find(int32_t address) const {
  AddressIndexEntry* entry = root_;
  while (entry && entry->address != address) entry = entry->address < address ? entry->higher : entry->lower;
  return entry;
}
