#pragma once
// The program listing as the simulator's listing shows it, as plain columns.
#include <string>

class CAssembler;

// One header line ("Addr", "命令", "ラベル", "アセンブリコード") and one line per
// listing row, columns padded to the widest cell.
std::string ListingText(const CAssembler& assembler);
