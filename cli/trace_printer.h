#pragma once
// One line per executed control step: clock, instruction, stage, the
// micro-operations applied, and the registers and flags that changed.
#include <cstdio>

#include "engine/control_step_trace.h"

struct RegisterTable;

class TracePrinter : public ControlStepTracer {
 public:
  TracePrinter(std::FILE* out, const RegisterTable& registers) : out_(out), registers_(registers) {}
  void OnControlStep(const ControlStepRecord& record) override;

 private:
  std::FILE* out_;
  const RegisterTable& registers_;
};
