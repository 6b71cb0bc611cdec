#pragma once
// Publishes one machine in the process-wide machine context for as long as the
// scope lives, and withdraws it after. Only one scope may be live at a time: two
// owners would otherwise silently share, and then lose, the one context.
#include <cstdint>
#include <vector>

class CMachine;

class MachineContextScope {
 public:
  // Aborts when another scope is live.
  MachineContextScope(CMachine& machine, std::vector<int32_t>& writtenAddresses);
  ~MachineContextScope();
  MachineContextScope(const MachineContextScope&) = delete;
  MachineContextScope& operator=(const MachineContextScope&) = delete;
};
