#pragma once
// The small instruction set and programs the session tests, the window tests and
// the window bench load.

// NOP 00, HALT 01, LD AC,arg 10, INC AC 88, JP label A0 (with JP arg as alias).
inline const char* const kTestOps =
    "NOP\n\topcode 00000000\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n\n"
    "HALT\n\topcode 00000001\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n\t3:H <- 1\n\n"
    "LD AC, arg\n\topcode 00010000\n\tnbyte 2\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:MAR <- PC\n\t4:MDR <- mem, PC <- inc\n\t5:AC <- MDR\n\n"
    "INC AC\n\topcode 10001000\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:AC <- inc\n\n"
    "JP label\n\topcode 10100000\n\tnbyte 3\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n"
    "\t3:MAR <- PC\n\t4:MDR <- mem, MAR <- inc\n\t5:MDRH <- MDR, MDR <- mem\n\t6:PC <- MDRW\n\n"
    "JP arg\n\talias JP label\n";

// Rows: 0 comment, 1 org, 2 LD (000), 3 INC (002), 4 HALT (003), 5 db (004), 6 label only.
inline const char* const kHaltProgram =
    "# 止まるプログラム\n"
    "\torg 0\n"
    "start:\tLD AC, 7\n"
    "\tINC AC\n"
    "\tHALT\n"
    "mark:\tdb '&'\n"
    "end:\n";

// Rows: 0 LD (000), 1 INC (002), 2 JP (003): never halts.
inline const char* const kLoopProgram =
    "start:\tLD AC, 0\n"
    "loop:\tINC AC\n"
    "\tJP loop\n";
