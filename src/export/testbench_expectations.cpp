/*
 * Works out the VHDL text that each decoder output should hold in one stage. A StageOutputs runs
 * parallel to DecoderOutputs(): it starts from the defaults, then the signals of each
 * micro-operation overwrite entries by output name, so later ones win. A name the VHDL frame does
 * not declare stops nothing; it is remembered and handed back for the caller to report.
 */
#include "export/testbench_expectations.h"

#include <array>
#include <string_view>

#include "export/vhdl_frame.h"
#include "export/vhdl_names.h"
#include "machine/alu.h"
#include "machine/machine.h"
#include "machine/registers.h"

namespace {

// Package P's function for each ALU operation code; "=" and "=h" have none of
// their own (a transfer into an accumulator passes its second input).
constexpr std::array<std::string_view, kAluOpCount> kFunctionByCode = {
    "",        "alu_add", "alu_adc", "alu_sub", "alu_sbc", "alu_and", "alu_or",  "alu_xor", "alu_srl",
    "alu_srr", "alu_sll", "alu_slr", "alu_sra", "alu_inc", "alu_dec", "alu_cmp", "alu_neg", "",
};

// Operations that take one input only; the decoder feeds the destination to the
// second input for them.
bool IgnoresRightInput(int32_t function) {
  // The range test takes in every code between the two shifts, so the shift codes must stay
  // consecutive.
  return (function >= AluShiftRight && function <= AluShiftRightArith) || function == AluComplement ||
         function == AluNegate;
}

// The flags read S, Z, C from left to right: 5 (S and C) becomes "101". Higher bits are dropped.
std::string Bits(uint32_t bits) {
  return {'"', (bits & 4) ? '1' : '0', (bits & 2) ? '1' : '0', (bits & 1) ? '1' : '0', '"'};
}

std::string Bit(bool set) { return set ? "'1'" : "'0'"; }

// Keeps references to the table and the outputs, so both must outlive it.
class OutputSetter {
 public:
  OutputSetter(const RegisterTable& registers, StageOutputs& outputs) : registers_(registers), outputs_(outputs) {}

  // An index of no register, such as -1, gives an empty name instead of a read outside the table.
  std::string Name(int32_t index) const {
    return registers_.IsValid(index) ? registers_.entries[static_cast<size_t>(index)].name : std::string();
  }

  // The position found in DecoderOutputs() indexes outputs_ directly, so outputs_ must have been
  // built by DefaultStageOutputs or be as long. An unknown name changes no output and is recorded.
  void Set(const std::string& output, const std::string& value) {
    const std::vector<DecoderOutput>& all = DecoderOutputs();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].name == output) {
        outputs_[i] = value;
        return;
      }
    }
    Require(output, false);
  }
  // An undeclared source is recorded but still written as the value.
  void SetSource(const std::string& output, const std::string& source) {
    Require(source, IsPackageSource(source));
    Set(output, source);
  }
  // Keeps the earliest undeclared name, so the order of calls decides which one is reported.
  void Require(const std::string& name, bool declared) {
    if (!declared && undeclared_.empty()) undeclared_ = name;
  }
  // A zero mask leaves both condition outputs as they stand. Mask 4 with value 4 writes "100" to
  // both.
  void Condition(const std::string& prefix, const SignalCondition& condition) {
    if (condition.mask == 0) return;
    Set(prefix + "_COND", Bits(condition.mask));
    Set(prefix + "_COND_V", Bits(condition.value));
  }
  void Load(int32_t dest, const SignalCondition& condition) {
    Condition(Name(dest) + "_LOAD", condition);
    Set(Name(dest) + "_LOAD", "'1'");
  }

  const std::string& Undeclared() const { return undeclared_; }

 private:
  const RegisterTable& registers_;
  StageOutputs& outputs_;
  std::string undeclared_;
};

// Alu yields an empty name because ApplySignals skips such loads before asking.
std::string SourceOf(const RegisterLoad& load, const OutputSetter& set, const RegisterTable& registers) {
  switch (load.source) {
    case LoadSource::Memory: return "reg_MEM";
    case LoadSource::Increment: return "reg_INC";
    case LoadSource::Decrement: return "reg_DEC";
    case LoadSource::HighByte: return "reg_" + set.Name(load.sourceRegister) + "H";
    case LoadSource::LowByte: return "reg_" + set.Name(load.sourceRegister);
    case LoadSource::Register: break;
    case LoadSource::Alu: return {};
  }
  // Half of MDRW keeps the pair's name: the decoder names the register as written.
  std::string name = set.Name(load.sourceRegister);
  if (load.halfOfPair) {
    for (const RegisterEntry& entry : registers.entries) {
      if (entry.kind == Composite) name = entry.name;
    }
  }
  // The suffix marks a load of the high byte alone: MDR into a high byte reads reg_MDRtoH, into a
  // low byte or a whole register reg_MDR.
  return "reg_" + name + (load.bytes == 0xFF00u ? "toH" : "");
}

// A transfer takes its width from the destination, an operation from its left input.
void ApplyAlu(const AluSignal& alu, OutputSetter& set) {
  const bool pairInput = alu.pairInput;
  std::string function;
  std::string second;
  std::string widthRegister;
  if (alu.transfer) {
    // Into or out of a high byte only where the ALU sees an 8-bit register.
    const bool high = alu.function == AluPassHigh && !pairInput;
    function = !high ? "alu_pass_s2" : set.Name(alu.dest) == "AC" ? "alu_pass_s2h" : "alu_passh_s2";
    second = set.Name(alu.secondInput);
    widthRegister = set.Name(alu.dest);
  } else {
    // The range check guards the table index. A code outside it, or one with an empty table entry,
    // ends up as the bare prefix, which then goes through the same package check.
    function = alu.function >= 0 && alu.function < kAluOpCount ? std::string(kFunctionByCode[alu.function]) : "";
    if (function.empty()) function = "alu_";
    // For a one-input operation the register wired to the right input is passed over in favour of
    // the destination, unless that input is the pair.
    second = IgnoresRightInput(alu.function) && !pairInput ? set.Name(alu.dest) : set.Name(alu.secondInput);
    widthRegister = set.Name(alu.left);
  }
  set.Condition("ALU", alu.condition);
  set.Require(function, IsPackageAluFunction(function));
  set.Set("ALUfunc", function);
  set.SetSource("ALUs2_SRC", "reg_" + second);
  // AC is the one name that gives '0'; any other register counts as wide.
  set.Set("IS_WIDE", Bit(widthRegister != "AC"));
  // With dest -1 the operation changes flags only, and no register's load output may be raised.
  if (alu.dest >= 0) set.Load(alu.dest, alu.condition);
}

}  // namespace

StageOutputs DefaultStageOutputs() {
  StageOutputs outputs;
  for (const DecoderOutput& output : DecoderOutputs()) outputs.push_back(output.byDefault);
  return outputs;
}

// Works kind by kind, so order is kept within a list but not between lists; callers that need the
// order of micro-operations must pass one at a time.
std::string ApplySignals(const StageSignals& signals, const RegisterTable& registers, StageOutputs& outputs) {
  OutputSetter set(registers, outputs);
  for (const RegisterLoad& load : signals.loads) {
    if (load.source == LoadSource::Alu) continue;  // the ALU's own entry loads it
    set.Condition(set.Name(load.dest) + "_LOAD", load.condition);
    set.SetSource(set.Name(load.dest) + "_SRC", SourceOf(load, set, registers));
    set.Set(set.Name(load.dest) + "_LOAD", "'1'");
  }
  for (const AluSignal& alu : signals.alu) ApplyAlu(alu, set);
  for (const SignalCondition& write : signals.memoryWrites) {
    set.Condition("MEM_WRITE", write);
    set.Set("MEM_WRITE", "'1'");
  }
  // The decoder has one flag output: every flag is written through the carry's.
  for (const FlagWrite& flag : signals.flagWrites) {
    // The mask is not looked at: a set entry followed by a cleared one leaves C_FLAG at '0'.
    set.Condition("C_FLAG_LOAD", flag.condition);
    set.Set("C_FLAG_LOAD", "'1'");
    set.Set("C_FLAG", Bit(flag.set));
  }
  for (const ValueWrite& halt : signals.haltWrites) {
    set.Condition("H_FLAG_LOAD", halt.condition);
    set.Set("H_FLAG_LOAD", "'1'");
    set.Set("H_FLAG", Bit(halt.value != 0));
  }
  for (const ValueWrite& jump : signals.jumps) {
    set.Condition("CS_LOAD", jump.condition);
    set.Set("CS_LOAD", "'1'");
    // The target is a bare decimal number, unlike the quoted bits: stage 3 is written as 3.
    set.Set("CS_TARGET", std::to_string(jump.value));
  }
  return set.Undeclared();
}

// undeclared and failed are written together, and only if undeclared comes in empty. failed points
// into the instruction's own stage list, so it is valid no longer than that list, and it stays
// untouched when every name is declared.
StageOutputs ExpectedStageOutputs(const CInstruction& instruction, int32_t stage, const CMachine& machine,
                                  std::string& undeclared, const CMicroOp*& failed) {
  const RegisterTable& registers = machine.registers;
  StageOutputs outputs = DefaultStageOutputs();
  if (stage >= 0 && static_cast<size_t>(stage) < instruction.stages.size()) {
    for (const CMicroOp& op : instruction.stages[static_cast<size_t>(stage)]) {
      // Fresh signals for each operation keep the list order across kinds and tie an undeclared
      // name to the operation that caused it.
      StageSignals signals;
      AddSignals(op, machine, signals);
      const std::string name = ApplySignals(signals, registers, outputs);
      if (!name.empty() && undeclared.empty()) {
        undeclared = name;
        failed = &op;
      }
    }
  }
  // With maxStage 3, stage 3 gets '1' and stages 0 to 2 keep what they have. This setter is a
  // temporary, so a name it records is not passed on.
  if (stage == instruction.maxStage) {
    OutputSetter(registers, outputs).Set("CS_NEXT", "'1'");
  }
  return outputs;
}
