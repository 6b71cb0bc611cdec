#pragma once
// Optional per-control-step tracing. The executor is a template over a tracer
// type: NoTrace compiles to nothing, so the untraced path stays as fast as it
// would be without tracing; TraceCollector feeds a ControlStepTracer.
#include <cstdint>
#include <span>
#include <vector>

class CInstruction;
struct CMicroOp;

struct RegisterChange {
  int32_t index = -1;  // position in the register table
  int32_t before = 0;
  int32_t after = 0;
};

// One executed and committed control step.
struct ControlStepRecord {
  int64_t clock = 0;  // clock count including this step
  const CInstruction* instruction = nullptr;
  int32_t stage = 0;
  std::span<const CMicroOp* const> applied;  // in list order; skipped ones are absent
  std::span<const RegisterChange> changes;   // committed values that differ from the stage start
  uint32_t flagsBefore = 0;
  uint32_t flagsAfter = 0;
};

class ControlStepTracer {
 public:
  virtual ~ControlStepTracer() = default;
  // Called on the executing thread; the record's spans live only during the call.
  virtual void OnControlStep(const ControlStepRecord& record) = 0;
};

struct NoTrace {
  static constexpr bool kEnabled = false;
  void BeginInstruction(const CInstruction&) {}
  void BeginStage(int32_t, const int32_t*, int32_t) {}
  void Applied(const CMicroOp&) {}
  void EndStage(int32_t, const int32_t*, uint32_t, uint32_t) {}
};

class TraceCollector {
 public:
  static constexpr bool kEnabled = true;
  explicit TraceCollector(ControlStepTracer& tracer) : tracer_(tracer) {}

  void BeginInstruction(const CInstruction& instruction);
  void BeginStage(int32_t stage, const int32_t* values, int32_t count);
  void Applied(const CMicroOp& op) { applied_.push_back(&op); }
  void EndStage(int32_t clocks, const int32_t* values, uint32_t flagsBefore, uint32_t flagsAfter);

 private:
  ControlStepTracer& tracer_;
  const CInstruction* instruction_ = nullptr;
  int64_t startClock_ = 0;
  int32_t stage_ = 0;
  std::vector<int32_t> before_;
  std::vector<const CMicroOp*> applied_;
  std::vector<RegisterChange> changes_;
};
