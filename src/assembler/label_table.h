#pragma once
// The program's labels: names as written (bytes, compared case-sensitively) and
// their addresses.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Address of a label from the label pass until the address pass reaches its line.
inline constexpr int32_t kUnassignedLabelAddress = 999999;

struct LabelEntry {
  std::string name;
  int32_t address = kUnassignedLabelAddress;
};

class LabelTable {
 public:
  // Entries in the order their lines come in the file. Names are unique.
  const std::vector<LabelEntry>& Entries() const { return entries_; }
  size_t Size() const { return entries_.size(); }

  LabelEntry* Find(std::string_view name);
  const LabelEntry* Find(std::string_view name) const;
  // False (and nothing added) when the name exists already.
  bool Add(std::string_view name, int32_t address = kUnassignedLabelAddress);
  void Clear();

  // The lookup the classifier uses: a label whose address is negative is no label.
  bool Lookup(std::string_view name, int32_t& address) const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::vector<LabelEntry> entries_;
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> byName_;
};
