#pragma once
// What a compiled micro-operation reads and writes: register positions, flags, the
// halt strobe and the step counter. Lint compares them; the views that explain a
// control step describe them.
#include <cstdint>
#include <string>
#include <vector>

struct CMicroOp;
struct RegisterTable;

enum class TargetKind : uint8_t { Register, Flag, Halt, Step };

struct WriteTarget {
  TargetKind kind = TargetKind::Register;
  int32_t index = 0;         // register or flag position
  uint32_t bytes = 0xFFFFu;  // the register bytes written: a low or high byte write leaves the other
};

struct MicroOpEffects {
  std::vector<int32_t> reads;  // register positions; MDRW is read as MDRH and MDR
  std::vector<WriteTarget> writes;
};

// Nothing for a micro-operation without kind or with positions outside the table.
MicroOpEffects EffectsOf(const CMicroOp& op, const RegisterTable& registers);

// True when the conditions of the two can hold in the same stage.
bool CanRunTogether(const CMicroOp& a, const CMicroOp& b);

// The micro-operation as a student writes it: "MDR <- mem", "AC <- AC + B", "-> 0".
std::string MicroOpWords(const CMicroOp& op);
