#pragma once
// The names a generated VHDL file may use: the decoder's outputs (its frame) and
// the sources and ALU functions that package P declares (hw/kvt3_pkg.vhd). A file
// naming anything else would not analyse, so the writers refuse to write it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CInstruction;
struct CMicroOp;

// Package P's SOURCE_TYPE and ALU_FUNC_TYPE values, in declaration order.
std::span<const std::string_view> PackageSources();
std::span<const std::string_view> PackageAluFunctions();

bool IsPackageSource(std::string_view name);       // "reg_PC"
bool IsPackageAluFunction(std::string_view name);  // "alu_add"

// The first name in decoder lines that nothing declares: a variable `v…(` that is
// no output (named without its "v"), a `reg_…` or an `alu_…` that package P
// lacks. Empty when all are known.
std::string FirstUndeclaredName(std::string_view lines);

// Tells the user that `op` of `instruction`, stage `stage`, would need the
// undeclared `name`, so no file is written.
void ReportUndeclaredName(const CInstruction& instruction, const CMicroOp& op, int32_t stage,
                          const std::string& name);
