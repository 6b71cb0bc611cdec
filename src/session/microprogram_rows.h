#pragma once
// What the microprogram window shows, worked out without windows: the current
// instruction (the one in progress, or the one at PC), and for each of its
// stages the micro-operations as written, which stage runs next, which have run,
// and whether each condition holds on the flags as they are.
#include <cstdint>
#include <string>
#include <vector>

class CMachine;
class ControlStepper;
class CInstruction;
struct CMicroOp;

struct MicroprogramRow {
  int32_t stage = 0;
  bool firstOfStage = false;  // the stage's number is shown on its first row
  std::string text;           // decoded for display; empty for a stage without micro-operations
  std::string condition;      // as written after "&"; empty when unconditional
  bool holds = true;          // the condition on the committed flags
  bool next = false;          // the stage runs next
  bool ran = false;           // the stage has run in the instruction in progress
};

struct MicroprogramRows {
  bool known = false;    // an instruction was found
  bool inProgress = false;
  std::string pattern;   // decoded for display
  int32_t opcode = -1;
  int32_t address = -1;  // of its opcode
  std::vector<MicroprogramRow> rows;
};

// The stage that runs next: of the instruction in progress, or stage 0 of the
// one whose opcode is the byte at PC; no instruction when none has that opcode.
struct NextStageRef {
  const CInstruction* instruction = nullptr;
  bool inProgress = false;
  int32_t stage = 0;
  int32_t address = -1;  // of its opcode; -1 when PC is outside memory
};

NextStageRef FindNextStage(const CMachine& machine, const ControlStepper& stepper);

// One micro-operation as the definition file wrote it (blanks before it
// dropped, blanks after it kept), bytes as read.
std::string MicroOpText(const CMicroOp& op);

MicroprogramRows BuildMicroprogramRows(const CMachine& machine, const ControlStepper& stepper, uint32_t flags);
