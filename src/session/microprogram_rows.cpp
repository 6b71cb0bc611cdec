/*
 * Finds the instruction and stage that run next and lays all its stages out as display rows.
 * BuildMicroprogramRows starts from FindNextStage, which the data-path model also uses, so both
 * views agree on the current stage. Neither changes the machine or the stepper.
 */
#include "session/microprogram_rows.h"

#include "engine/control_stepper.h"
#include "engine/instruction_cycle.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "text/display_text.h"

std::string MicroOpText(const CMicroOp& op) { return op.writtenText; }

NextStageRef FindNextStage(const CMachine& machine, const ControlStepper& stepper) {
  NextStageRef next;
  // An instruction in progress takes precedence, and PC is not consulted until it has finished.
  if (stepper.InProgress()) {
    next.instruction = stepper.Instruction();
    next.inProgress = true;
    next.stage = stepper.NextStage();
    next.address = stepper.InstructionAddress();
    return next;
  }
  const int32_t pc = ProgramCounter(machine);
  if (pc >= 0 && pc < kMemorySize) {
    next.address = pc;
    const uint8_t opcode = machine.memory[pc];
    // An opcode above the highest one is not looked up. The address is kept all the same, so the
    // caller can still say where the unknown byte lies.
    if (opcode <= machine.maxOpcode) next.instruction = InstructionForOpcode(opcode);
  }
  return next;
}

MicroprogramRows BuildMicroprogramRows(const CMachine& machine, const ControlStepper& stepper, uint32_t flags) {
  MicroprogramRows result;
  const NextStageRef found = FindNextStage(machine, stepper);
  const CInstruction* instruction = found.instruction;
  result.inProgress = found.inProgress;
  result.address = found.address;
  if (instruction == nullptr) return result;
  result.known = true;
  result.pattern = DecodeForDisplay(instruction->name);
  result.opcode = instruction->opcode;
  const int32_t next = found.stage;
  for (int32_t stage = 0; stage <= instruction->maxStage; ++stage) {
    const size_t first = result.rows.size();
    // `stages` may hold fewer lists than maxStage + 1: with maxStage 3 and two lists, stages 2 and
    // 3 use this one.
    static const StageList kEmpty;
    const StageList& list =
        static_cast<size_t>(stage) < instruction->stages.size() ? instruction->stages[static_cast<size_t>(stage)] : kEmpty;
    // The lists run from the last micro-operation written to the first.
    for (auto op = list.rbegin(); op != list.rend(); ++op) {
      MicroprogramRow row;
      row.stage = stage;
      row.text = DecodeForDisplay(MicroOpText(*op));
      row.condition = DecodeForDisplay(op->condText);
      // A zero mask means unconditional. Mask 2 with value 0 holds on flags 5, since 5 & 2 is 0,
      // and fails on flags 7.
      row.holds = op->condMask == 0 || (flags & op->condMask) == op->condValue;
      result.rows.push_back(std::move(row));
    }
    // A stage without micro-operations still gets one row, which also makes sure that rows[first]
    // exists below.
    if (result.rows.size() == first) {
      MicroprogramRow empty;
      empty.stage = stage;
      result.rows.push_back(std::move(empty));
    }
    result.rows[first].firstOfStage = true;
    for (size_t i = first; i < result.rows.size(); ++i) {
      result.rows[i].next = stage == next;
      result.rows[i].ran = stepper.StageHasRun(stage);
    }
  }
  return result;
}
