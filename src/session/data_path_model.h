#pragma once
// What the data-path window draws, worked out without windows: every register
// with its value at its width, the memory at MAR's address, the flags and the
// halt flag, and for the stage that runs next what it will do — the registers
// it reads and writes, one arrow per micro-operation (through the ALU where it
// uses one), the memory access, the flags, a step jump and the halt strobe.
// Micro-operations whose condition does not hold are kept, marked, so that they
// can be drawn dimmed.
#include <cstdint>
#include <string>
#include <vector>

class CMachine;
class ControlStepper;

struct DataPathRegister {
  int32_t index = 0;    // position in the register table
  std::string name;
  int32_t width = 8;
  int32_t value = 0;    // cut to the width
  std::string hex;      // two or four digits
  bool read = false;    // by a micro-operation of the next stage that holds
  bool written = false;
  bool changed = false;  // since the values given as before
};

// One end of an arrow.
enum class DataPathEnd : uint8_t { Register, Memory, Alu, Flags, Halt, Stage };

struct DataPathArrow {
  std::vector<int32_t> sources;  // registers read; MDRW's pair as MDRH and MDR
  bool fromMemory = false;
  DataPathEnd to = DataPathEnd::Register;
  int32_t destination = -1;  // a register position when `to` is Register
  bool viaAlu = false;
  int32_t count = 0;      // +1 or -1: the destination counts by itself, without the ALU
  std::string alu;        // "+ 8bit": the operation's name and width
  std::string text;       // the whole transfer in words: "PC → MAR", "AC, B → ALU(+ 8bit) → AC"
  std::string condition;  // as written; empty when unconditional
  bool holds = true;
};

struct DataPathModel {
  std::vector<DataPathRegister> registers;  // in table order, MDRW left out (it is MDRH:MDR)
  std::string pairHex;                      // MDRW, four digits

  int32_t mar = 0;
  bool marInMemory = false;
  int32_t memoryByte = 0;  // at MAR's address, when inside memory
  bool memoryRead = false;
  bool memoryWritten = false;

  uint32_t flags = 0;          // C 1, Z 2, S 4
  uint32_t flagsChanged = 0;   // by the next stage
  int32_t halt = 0;
  bool haltStrobe = false;     // the next stage sets H

  // The next stage; no instruction when none has the opcode at PC.
  bool known = false;
  bool inProgress = false;
  std::string pattern;  // decoded for display
  int32_t stage = 0;
  int32_t nextStage = -1;  // after it; -1 when the instruction ends
  bool jumps = false;
  std::vector<DataPathArrow> arrows;  // in the order written
  int32_t aluUses = 0;                // arrows through the ALU that hold

  int32_t ValueOf(const std::string& name) const;
  const DataPathRegister* Find(const std::string& name) const;
};

// `before` holds register values in table order from the last showing; empty
// marks nothing as changed.
DataPathModel BuildDataPathModel(const CMachine& machine, const ControlStepper& stepper, uint32_t flags,
                                 const std::vector<int32_t>& before);

// The register values a model compares against next time.
std::vector<int32_t> RegisterValues(const CMachine& machine);
