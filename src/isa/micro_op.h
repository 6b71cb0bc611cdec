#pragma once
// One micro-operation of one control step: the texts as read, and their compiled form.
#include <cstdint>
#include <string>

enum class OperandClass : int32_t {
  Empty = 0,
  Register = 1,
  Number = 2,
  Memory = 3,
  Flag = 4,
  Strobe = 5,
  Jump = 6,
  Other = 7,
};

enum class WidthMode : int32_t {
  None = 0,  // no width rule (not a transfer, or an unknown arrow word)
  Whole = 1,
  IntoLow = 2,
  IntoHigh = 3,
  FromLow = 4,
  FromHigh = 5,
};

enum class MicroOpKind : int32_t {
  None = -1,  // not compiled, or refused by the checker: does nothing, emits nothing
  StepJump = 0,
  SetStrobe = 1,
  SetFlag = 2,
  MemWrite = 3,
  MemRead = 4,
  Transfer = 6,
  Alu = 7,
  DecRegister = 51,
  IncRegister = 52,
  ToLowByte = 61,
  ToHighByte = 62,
  FromLowByte = 63,
  FromHighByte = 64,
  TransferPair = 65,
  AluPair = 71,
};

struct CMicroOp {
  std::string destText;   // "ControlStep" for a "->" jump; empty in the form without arrow
  std::string leftText;
  std::string rightText;
  std::string opText;
  std::string arrowText;
  std::string condText;
  // The micro-operation as written, blanks before it dropped: "WR " and "WR"
  // read as different operations and must look different.
  std::string writtenText;

  // Register positions, flag positions or plain numbers depending on `kind`; -1 is no register.
  int32_t destIndex = -1;
  int32_t leftValue = -1;
  int32_t rightValue = -1;
  OperandClass destClass = OperandClass::Empty;
  OperandClass leftClass = OperandClass::Empty;
  OperandClass rightClass = OperandClass::Empty;
  int32_t aluOp = -1;
  WidthMode widthMode = WidthMode::None;
  MicroOpKind kind = MicroOpKind::None;
  uint32_t condMask = 0;
  uint32_t condValue = 0;
  int32_t line = 0;  // line of the .ops file it was read from, counted from 1
};
