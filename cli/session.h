#pragma once
// One machine and one assembler for a command, published in the machine
// context, with the steps the simulator's open commands take.
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "machine/machine.h"

class CliSession {
 public:
  CliSession();
  ~CliSession();
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  // Reads and checks the instruction definition file; false when it could not be
  // read (a message has been shown). Check messages do not make it fail.
  bool LoadInstructionSet(const std::string& path);
  // Assembles the program into memory; false when a pass failed or two lines
  // start at the same address (the messages have been shown).
  bool AssembleProgram(const std::string& path);

  CMachine machine;
  CAssembler assembler;
  int32_t assembled = 0;

 private:
  std::vector<int32_t> writtenAddresses_;
};

// Shows the open-file message when `path` names no file that can be read.
bool CheckReadable(const std::string& path, const char* messageFormat);
