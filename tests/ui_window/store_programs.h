#pragma once
// The test instruction set with two stores, and programs that write memory, for
// the memory views' tests and the window bench.
#include <string>

#include "support/small_programs.h"

// ST AC, (arg) writes AC to a 16-bit address; STI AC, (arg) does the same and
// counts AC up, so every write changes the byte. "WR" and a blank is the write.
inline const std::string kStoreOps = std::string(kTestOps) +
                                     "\nST AC, (arg)\n\topcode 01010000\n\tnbyte 3\n\t0:MAR <- PC\n"
                                     "\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n\t3:MAR <- PC\n"
                                     "\t4:MDR <- mem, PC <- inc, MAR <- inc\n\t5:MDRH <- MDR, MDR <- mem, PC <- inc\n"
                                     "\t6:MAR <- MDRW, MDR <- AC\n\t7:WR \n"
                                     "\nSTI AC, (arg)\n\topcode 01010001\n\tnbyte 3\n\t0:MAR <- PC\n"
                                     "\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n\t3:MAR <- PC\n"
                                     "\t4:MDR <- mem, PC <- inc, MAR <- inc\n\t5:MDRH <- MDR, MDR <- mem, PC <- inc\n"
                                     "\t6:MAR <- MDRW, MDR <- AC\n\t7:WR , AC <- inc\n";

// LD 000, INC 002, ST 003 (to 0x10), JP 006: writes 0x10 on every round.
inline const char* const kStoreLoop =
    "start:\tLD AC, 0\n"
    "loop:\tINC AC\n"
    "\tST AC, (16)\n"
    "\tJP loop\n";

// `count` (at most 100) STI instructions to the addresses from 400 on, then back
// to the first.
inline std::string StoreEveryStepProgram(int count) {
  std::string program = "loop:";
  for (int i = 0; i < count; ++i) program += "\tSTI AC, (" + std::to_string(400 + i) + ")\n";
  return program + "\tJP loop\n";
}
