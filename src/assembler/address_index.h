#pragma once
// The index from a start address to its listing row, which also holds the
// breakpoints: a balanced search tree over entries sorted by address. Built once per
// assembly and never changed in shape, so the run thread may walk it while the
// window toggles breakpoints.
#include <cstddef>
#include <cstdint>
#include <vector>

struct AddressIndexEntry {
  int32_t address = 0;
  int32_t row = 0;         // line index of the listing row
  int32_t breakpoint = 0;  // 0/1
  AddressIndexEntry* lower = nullptr;
  AddressIndexEntry* higher = nullptr;
};

class AddressIndex {
 public:
  AddressIndex() = default;
  AddressIndex(const AddressIndex&) = delete;
  AddressIndex& operator=(const AddressIndex&) = delete;

  // One entry per row with an address of 0 or more; `rowAddresses` is indexed by row.
  // Addresses must be distinct.
  void Build(const std::vector<int32_t>& rowAddresses);
  void Clear();

  AddressIndexEntry* Find(int32_t address) const;
  const AddressIndexEntry* Root() const { return root_; }
  // Sorted by ascending address.
  const std::vector<AddressIndexEntry>& Entries() const { return entries_; }

 private:
  AddressIndexEntry* Link(size_t lo, size_t hi);  // the range [lo, hi)

  std::vector<AddressIndexEntry> entries_;
  AddressIndexEntry* root_ = nullptr;
};
