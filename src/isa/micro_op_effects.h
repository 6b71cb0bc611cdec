#pragma once
// What a compiled micro-operation, and a whole stage, does when the executor
// carries it out: the registers it reads and writes (with the bytes), the ALU
// operation and its width, a memory access at MAR's address, the flags it
// changes, its condition, a step jump and the halt strobe. Lint compares these;
// the views that explain a control step, the testbench's signal model and the
// editor's hover describe them. Plain values, so that each can keep its own copy.
#include <cstdint>
#include <string>
#include <vector>

#include "isa/micro_op.h"

class CInstruction;
struct FlagEntry;
struct RegisterTable;

// Register bytes: a low or high byte write leaves the other byte as it was.
inline constexpr uint32_t kLowByte = 0x00FFu;
inline constexpr uint32_t kHighByte = 0xFF00u;
inline constexpr uint32_t kWholeRegister = 0xFFFFu;

enum class TargetKind : uint8_t { Register, Flag, Halt, Step };

struct WriteTarget {
  TargetKind kind = TargetKind::Register;
  int32_t index = 0;                // register or flag position
  uint32_t bytes = kWholeRegister;  // the register bytes written
};

struct MicroOpEffects {
  std::vector<int32_t> reads;  // register positions, each once; MDRW is read as MDRH and MDR
  std::vector<WriteTarget> writes;
};

struct MicroOpCondition {
  uint32_t mask = 0;   // flag bits tested (C 1, Z 2, S 4); 0 when unconditional
  uint32_t value = 0;  // the values they must have
  std::string text;    // as written on the control-step line

  bool Always() const { return mask == 0; }
  // `flags` are those at the start of the stage.
  bool HoldsFor(uint32_t flags) const { return mask == 0 || (flags & mask) == value; }
};

// Where the value a micro-operation writes into a register comes from.
enum class ValueRoute : uint8_t {
  None,       // no register is written
  Register,   // a transfer from the register in `source` (MDRW: the pair)
  Alu,        // the ALU's result
  Memory,     // the byte at MAR's address
  Increment,  // the register's own value plus one, without the ALU (and not cut to its width)
  Decrement,  // minus one
};

enum class MemoryAccess : uint8_t { None, Read, Write };

struct AluUse {
  int32_t code = -1;    // operation code 0 to 17; -1 for none known (the result is 0, no flag changes)
  std::string name;     // as in the operation table: "+", "=h", "inc"; empty for an unknown code
  int32_t width = 16;   // 8 or 16: the destination's width, or without one the left input's
  // Registers at the inputs the operation uses, -1 for an input it ignores or
  // that has no register (it reads 0 then). The right input of the pair is MDRW.
  int32_t left = -1;
  int32_t right = -1;
  // Widths the inputs come with; an 8-bit input of a 16-bit addition or
  // subtraction takes part sign-extended.
  int32_t leftWidth = 16;
  int32_t rightWidth = 16;
  uint32_t flags = 0;  // the flag bits the operation's result decides (C, Z, S)
};

struct MicroOpAction {
  MicroOpKind kind = MicroOpKind::None;
  int32_t line = 0;
  std::string words;  // as MicroOpWords gives it
  MicroOpCondition condition;
  MicroOpEffects effects;  // flags changed by the ALU are in `alu.flags`, not among the writes

  // The register written, when one is.
  ValueRoute route = ValueRoute::None;
  int32_t destination = -1;
  uint32_t destinationBytes = 0;
  // A transfer: the register it takes from, and which of its bytes (a byte
  // transfer into a high byte takes the source's low byte).
  int32_t source = -1;
  uint32_t sourceBytes = 0;

  bool usesAlu = false;
  AluUse alu;
  MemoryAccess memory = MemoryAccess::None;  // at MAR's address, asked about when outside memory

  uint32_t flagsSet = 0;      // a flag micro-operation that sets its flag
  uint32_t flagsCleared = 0;  // one that clears it

  bool jumps = false;
  int32_t jumpStage = 0;  // a stage number; one outside 1 to the last stage ends the instruction

  bool setsHalt = false;  // the halt strobe, at once
  int32_t haltValue = 0;

  // The flag bits it may change, its own and the ALU's.
  uint32_t FlagsChanged() const { return flagsSet | flagsCleared | (usesAlu ? alu.flags : 0u); }
  // True for a micro-operation without kind, the strobe "WR", or one whose
  // positions are outside the tables: the executor passes over it.
  bool DoesNothing() const;
};

// The flag bits each ALU operation's result decides: C, Z and S, Z and S for
// "inc", "dec", "cmp" and "neg", none for "=" and "=h".
uint32_t AluFlagsOf(int32_t aluOp);

MicroOpAction DescribeMicroOp(const CMicroOp& op, const RegisterTable& registers,
                              const std::vector<FlagEntry>& flagTable);

// The reads and writes alone, as DescribeMicroOp has them; flag positions are not
// looked up.
MicroOpEffects EffectsOf(const CMicroOp& op, const RegisterTable& registers);

struct StageMicroOp {
  MicroOpAction action;
  bool holds = true;  // its condition holds for the flags given
};

// One stage of an instruction with the flags at its start.
struct StageAction {
  int32_t stage = 0;
  std::vector<StageMicroOp> ops;  // in list order, the order they are applied in: the reverse of the text
  // Of the micro-operations that hold: the registers read, each once; the writes
  // (a register once, with every byte written); the flag bits that may change;
  // the memory accesses; the halt value that stays.
  std::vector<int32_t> reads;
  std::vector<WriteTarget> writes;
  uint32_t flagsChanged = 0;
  bool readsMemory = false;
  bool writesMemory = false;
  bool setsHalt = false;
  int32_t haltValue = 0;
  int32_t nextStage = -1;  // the stage that follows; -1 when the instruction ends with this one
};

StageAction DescribeStage(const CInstruction& instruction, int32_t stage, uint32_t flags,
                          const RegisterTable& registers, const std::vector<FlagEntry>& flagTable);

// True when the conditions of the two can hold in the same stage.
bool CanRunTogether(const CMicroOp& a, const CMicroOp& b);

// The micro-operation as a student writes it: "MDR <- mem", "AC <- AC + B", "-> 0".
std::string MicroOpWords(const CMicroOp& op);
