#pragma once
// The core's checker, lint and assembler run on texts from the editor. The core
// keeps one process-wide instruction set and message sink, so every such piece
// of work goes through one CoreChecks, one call at a time: a call loads the
// instruction text it needs (unless that text is loaded already) and catches the
// messages that would otherwise go to the user's message boxes. The results are
// copies, so that they stay valid after the next call has loaded another text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assembler.h"
#include "isa/instruction.h"

enum class Severity { Error = 1, Warning = 2, Information = 3 };

struct CoreMessage {
  int32_t line = 0;    // editor line, from 0
  int32_t piece = -1;  // micro-operation of the line, from 0 in text order; -1: the whole line
  Severity severity = Severity::Error;
  std::string code;  // lint's code; empty for the checker's and the assembler's messages
  std::string text;  // lines separated by LF
};

// What an instruction file defines.
struct InstructionSetModel {
  std::vector<std::unique_ptr<CInstruction>> instructions;  // file order; `next` is not set
  std::vector<CoreMessage> messages;

  // The definition the assembler takes for a pattern (the last one of the file),
  // following aliases; nullptr when none.
  const CInstruction* Find(std::string_view pattern) const;
  // The record whose header is on the editor line, or that holds the line; nullptr when none.
  const CInstruction* At(int32_t line) const;
};

struct ProgramLabel {
  std::string name;  // bytes as written
  int32_t address = -1;  // -1 when the assembly did not reach it
  int32_t line = 0;      // editor line, from 0
  size_t column = 0;     // byte column of the name
};

struct ProgramInstruction {
  int32_t line = 0;  // editor line, from 0
  std::string pattern;
  bool directive = false;  // org, db or dw
  int32_t address = -1;    // -1 when the code pass did not reach it
};

struct ProgramModel {
  std::vector<CoreMessage> messages;
  std::vector<ProgramLabel> labels;              // file order, each name once
  std::vector<ProgramInstruction> instructions;  // lines with instruction text, file order

  const ProgramLabel* FindLabel(std::string_view name) const;
};

class CoreChecks {
 public:
  // The machine context must be published (a Session lives) for as long as this does.
  CoreChecks() = default;
  CoreChecks(const CoreChecks&) = delete;
  CoreChecks& operator=(const CoreChecks&) = delete;

  // Loads and checks the text, and lints it when the check said nothing; every
  // message on its line.
  std::shared_ptr<const InstructionSetModel> CheckInstructions(const std::string& text);
  // Assembles the program against the instruction text, whose own messages are dropped.
  ProgramModel AssembleProgram(const std::string& instructionText, const std::string& programText);

 private:
  void LoadQuietly(const std::string& text);

  std::string loadedText_;
  bool loaded_ = false;
  CAssembler assembler_;
};

// The number of a source line at the start of a message ("12行目: ...",
// "第 12 行において..."), 0 when it names none.
int32_t MessageLineNumber(std::string_view text);
