#pragma once
// Register-table lookups on the published machine that are safe for any position.
#include <cstdint>

#include "machine/machine_context.h"
#include "machine/registers.h"

// The register at `position`, or nullptr when the machine has none there.
inline const RegisterEntry* RegisterAt(int32_t position) {
  if (g_registers == nullptr || !g_registers->IsValid(position)) return nullptr;
  return &g_registers->entries[static_cast<size_t>(position)];
}

inline bool IsAccumulatorKind(int32_t kind) { return kind == Accumulator8 || kind == Accumulator16; }

inline bool IsAccumulatorAt(int32_t position) {
  const RegisterEntry* entry = RegisterAt(position);
  return entry != nullptr && IsAccumulatorKind(entry->kind);
}

inline bool IsCompositeAt(int32_t position) {
  const RegisterEntry* entry = RegisterAt(position);
  return entry != nullptr && entry->kind == Composite;
}
