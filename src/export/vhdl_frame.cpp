/*
 * Holds the fixed VHDL text around the decoded alternatives and also serves as the description of
 * the decoder's outputs. The header and trailer writers append the line tables as they stand, and
 * the caller puts its case statements between the two. The same header tables are parsed once, on
 * first use, into a list of port names, types and defaults, which the name check and the testbench
 * rely on. An output therefore has to appear consistently in the port list, the variables, the
 * defaults loop and the trailer's copy loop, in the exact spelling the parser looks for.
 */
#include "export/vhdl_frame.h"

#include <algorithm>
#include <cstddef>

namespace {

// The frame as data, line by line without line ends; TABs and blanks are exact.
// Up to the process line:
const char* const kDecodeHeadLines[] = {
    "library IEEE;",
    "use IEEE.std_logic_1164.all;",
    "use IEEE.std_logic_arith.all;",
    "use IEEE.std_logic_unsigned.all;",
    "use work.P.all;",
    "",
    "entity INST_DECODE is",
    "port(",
    "\tMDR\t\t\t: in NORMAL_REGISTER_TYPE;",
    "\tIR\t\t\t: in NORMAL_REGISTER_TYPE;",
    "\tPC_SRC\t\t: out SOURCE_TYPE_ARRAY;",
    "\tPC_LOAD\t\t: out BIT_TYPE_ARRAY;",
    "\tPC_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tPC_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tCS_TARGET \t: out INTEGER_TYPE_ARRAY;",
    "\tCS_LOAD\t\t: out BIT_TYPE_ARRAY;",
    "\tCS_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tCS_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tCS_NEXT \t: out BIT_TYPE_ARRAY;",
    "\tCS_NEXT2 \t: out std_logic;",
    "\tMAR_SRC\t\t: out SOURCE_TYPE_ARRAY;",
    "\tMAR_LOAD\t: out BIT_TYPE_ARRAY;",
    "\tMAR_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tMAR_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tMDR_SRC\t\t: out SOURCE_TYPE_ARRAY;",
    "\tMDR_LOAD\t: out BIT_TYPE_ARRAY;",
    "\tMDR_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tMDR_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tMDRH_SRC\t: out SOURCE_TYPE_ARRAY;",
    "\tMDRH_LOAD\t: out BIT_TYPE_ARRAY;",
    "\tMDRH_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tMDRH_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tMEM_WRITE\t: out BIT_TYPE_ARRAY;",
    "\tMEM_WRITE_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tMEM_WRITE_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tIS_WIDE\t\t: out BIT_TYPE_ARRAY;",
    "\tALUfunc\t\t: out ALU_FUNC_TYPE_ARRAY;",
    "\tALU_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tALU_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tALUs2_SRC\t: out SOURCE_TYPE_ARRAY;",
    "\tB_SRC\t\t: out SOURCE_TYPE_ARRAY;",
    "\tB_LOAD\t\t: out BIT_TYPE_ARRAY;",
    "\tB_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tB_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tX_SRC\t\t: out SOURCE_TYPE_ARRAY;",
    "\tX_LOAD\t\t: out BIT_TYPE_ARRAY;",
    "\tX_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tX_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tAC_LOAD\t\t: out BIT_TYPE_ARRAY;",
    "\tAC_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tAC_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tWA_SRC\t\t: out SOURCE_TYPE_ARRAY;",
    "\tWA_LOAD\t\t: out BIT_TYPE_ARRAY;",
    "\tWA_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tWA_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tC_FLAG_LOAD\t: out BIT_TYPE_ARRAY;",
    "\tC_FLAG_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tC_FLAG_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tC_FLAG\t\t: out BIT_TYPE_ARRAY;",
    "\tH_FLAG_LOAD\t: out BIT_TYPE_ARRAY;",
    "\tH_FLAG_LOAD_COND\t: out CONDITION_TYPE_ARRAY;",
    "\tH_FLAG_LOAD_COND_V\t: out CONDITION_TYPE_ARRAY;",
    "\tH_FLAG\t\t: out BIT_TYPE_ARRAY",
    "\t);",
    "end INST_DECODE;",
    "",
    "",
    "architecture RTL of INST_DECODE is",
    "begin",
};

// After the process line: one variable per output, then the defaults of every stage.
const char* const kDecodeVariableLines[] = {
    "\t\tvariable vPC_SRC\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vPC_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vPC_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vPC_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vCS_TARGET \t: INTEGER_TYPE_ARRAY;",
    "\t\tvariable vCS_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vCS_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vCS_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vCS_NEXT\t \t: BIT_TYPE_ARRAY;",
    "\t\tvariable vMAR_SRC\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vMAR_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vMAR_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vMAR_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vMDR_SRC\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vMDR_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vMDR_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vMDR_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vMDRH_SRC\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vMDRH_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vMDRH_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vMDRH_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vMEM_WRITE\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vMEM_WRITE_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vMEM_WRITE_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vIS_WIDE\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vALUfunc\t\t: ALU_FUNC_TYPE_ARRAY;",
    "\t\tvariable vALU_COND\t\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vALU_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vALUs2_SRC\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vB_SRC\t\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vB_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vB_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vB_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vX_SRC\t\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vX_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vX_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vX_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vAC_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vAC_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vAC_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vWA_SRC\t\t\t: SOURCE_TYPE_ARRAY;",
    "\t\tvariable vWA_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vWA_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vWA_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vC_FLAG_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vC_FLAG_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vC_FLAG_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vC_FLAG\t\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vH_FLAG_LOAD\t\t: BIT_TYPE_ARRAY;",
    "\t\tvariable vH_FLAG_LOAD_COND\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vH_FLAG_LOAD_COND_V\t: CONDITION_TYPE_ARRAY;",
    "\t\tvariable vH_FLAG\t\t\t: BIT_TYPE_ARRAY;",
    "\tbegin",
    "\t\tfor k in 3 to MAXSTAGE loop",
    "\t\t\tvPC_SRC(k) := reg_MDRW;",
    "\t\t\tvPC_LOAD(k) := '0';",
    "\t\t\tvPC_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvPC_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvCS_TARGET(k) := 0;",
    "\t\t\tvCS_LOAD(k) := '0';",
    "\t\t\tvCS_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvCS_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvCS_NEXT(k) := '0';",
    "\t\t\t--",
    "\t\t\tvMAR_SRC(k) := reg_PC;",
    "\t\t\tvMAR_LOAD(k) := '0';",
    "\t\t\tvMAR_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvMAR_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvMDR_SRC(k) := reg_MEM;",
    "\t\t\tvMDR_LOAD(k) := '0';",
    "\t\t\tvMDR_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvMDR_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvMDRH_SRC(k) := reg_MDR;",
    "\t\t\tvMDRH_LOAD(k) := '0';",
    "\t\t\tvMDRH_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvMDRH_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\t--",
    "\t\t\tvMEM_WRITE(k) := '0';",
    "\t\t\tvMEM_WRITE_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvMEM_WRITE_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\t--",
    "\t\t\tvB_SRC(k) := reg_AC;",
    "\t\t\tvB_LOAD(k) := '0';",
    "\t\t\tvB_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvB_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvX_SRC(k) := reg_X;",
    "\t\t\tvX_LOAD(k) := '0';",
    "\t\t\tvX_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvX_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvAC_LOAD(k) := '0';",
    "\t\t\tvAC_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvAC_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvWA_SRC(k) := reg_ALU;",
    "\t\t\tvWA_LOAD(k) := '0';",
    "\t\t\tvWA_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvWA_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\t--",
    "\t\t\tvIS_WIDE(k) := '1';",
    "\t\t\tvALUfunc(k) := alu_nop;",
    "\t\t\tvALU_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvALU_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvALUs2_SRC(k) := reg_WA;",
    "\t\t\t--",
    "\t\t\tvC_FLAG_LOAD(k) := '0';",
    "\t\t\tvC_FLAG_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvC_FLAG_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvC_FLAG(k) := '1';",
    "\t\t\tvH_FLAG_LOAD(k) := '0';",
    "\t\t\tvH_FLAG_LOAD_COND(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvH_FLAG_LOAD_COND_V(k) := \"000\";\t-- S:Z:C",
    "\t\t\tvH_FLAG(k) := '0';",
    "\t\tend loop;",
};

// After the `case IR` alternatives: every variable copied to its output.
const char* const kDecodeTrailerLines[] = {
    "\t\twhen others => null;",
    "\t\tend case;",
    "\t\tfor k in 3 to MAXSTAGE loop",
    "\t\t\tPC_SRC(k) <=      vPC_SRC(k);",
    "\t\t\tPC_LOAD(k) <=     vPC_LOAD(k);",
    "\t\t\tCS_LOAD(k) <=     vCS_LOAD(k);",
    "\t\t\tCS_TARGET(k) <=   vCS_TARGET(k);",
    "\t\t\tCS_NEXT(k) <=     vCS_NEXT(k);",
    "\t\t\tMAR_SRC(k) <=     vMAR_SRC(k);",
    "\t\t\tMAR_LOAD(k) <=    vMAR_LOAD(k);",
    "\t\t\tMDR_SRC(k) <=     vMDR_SRC(k);",
    "\t\t\tMDR_LOAD(k) <=    vMDR_LOAD(k);",
    "\t\t\tMDRH_SRC(k) <=    vMDRH_SRC(k);",
    "\t\t\tMDRH_LOAD(k) <=   vMDRH_LOAD(k);",
    "\t\t\tMEM_WRITE(k) <=   vMEM_WRITE(k);",
    "\t\t\tIS_WIDE(k) <=     vIS_WIDE(k);",
    "\t\t\tALUfunc(k) <=     vALUfunc(k);",
    "\t\t\tALUs2_SRC(k) <=   vALUs2_SRC(k);",
    "\t\t\tB_SRC(k) <=       vB_SRC(k);",
    "\t\t\tB_LOAD(k) <=      vB_LOAD(k);",
    "\t\t\tX_SRC(k) <=       vX_SRC(k);",
    "\t\t\tX_LOAD(k) <=      vX_LOAD(k);",
    "\t\t\tAC_LOAD(k) <=     vAC_LOAD(k);",
    "\t\t\tWA_SRC(k) <=      vWA_SRC(k);",
    "\t\t\tWA_LOAD(k) <=     vWA_LOAD(k);",
    "\t\t\tC_FLAG_LOAD(k) <= vC_FLAG_LOAD(k);",
    "\t\t\tC_FLAG(k) <=      vC_FLAG(k);",
    "\t\t\tH_FLAG_LOAD(k) <= vH_FLAG_LOAD(k);",
    "\t\t\tH_FLAG(k) <=      vH_FLAG(k);",
    "",
    "\t\t\tPC_LOAD_COND(k) <=       vPC_LOAD_COND(k);",
    "\t\t\tPC_LOAD_COND_V(k) <=     vPC_LOAD_COND_V(k);",
    "\t\t\tCS_LOAD_COND(k) <=       vCS_LOAD_COND(k);",
    "\t\t\tCS_LOAD_COND_V(k) <=     vCS_LOAD_COND_V(k);",
    "\t\t\tMAR_LOAD_COND(k) <=      vMAR_LOAD_COND(k);",
    "\t\t\tMAR_LOAD_COND_V(k) <=    vMAR_LOAD_COND_V(k);",
    "\t\t\tMDR_LOAD_COND(k) <=      vMDR_LOAD_COND(k);",
    "\t\t\tMDR_LOAD_COND_V(k) <=    vMDR_LOAD_COND_V(k);",
    "\t\t\tMDRH_LOAD_COND(k) <=     vMDRH_LOAD_COND(k);",
    "\t\t\tMDRH_LOAD_COND_V(k) <=   vMDRH_LOAD_COND_V(k);",
    "\t\t\tMEM_WRITE_COND(k) <=     vMEM_WRITE_COND(k);",
    "\t\t\tMEM_WRITE_COND_V(k) <=   vMEM_WRITE_COND_V(k);",
    "\t\t\tALU_COND(k) <=           vALU_COND(k);",
    "\t\t\tALU_COND_V(k) <=         vALU_COND_V(k);",
    "\t\t\tB_LOAD_COND(k) <=        vB_LOAD_COND(k);",
    "\t\t\tB_LOAD_COND_V(k) <=      vB_LOAD_COND_V(k);",
    "\t\t\tX_LOAD_COND(k) <=        vX_LOAD_COND(k);",
    "\t\t\tX_LOAD_COND_V(k) <=      vX_LOAD_COND_V(k);",
    "\t\t\tAC_LOAD_COND(k) <=       vAC_LOAD_COND(k);",
    "\t\t\tAC_LOAD_COND_V(k) <=     vAC_LOAD_COND_V(k);",
    "\t\t\tWA_LOAD_COND(k) <=       vWA_LOAD_COND(k);",
    "\t\t\tWA_LOAD_COND_V(k) <=     vWA_LOAD_COND_V(k);",
    "\t\t\tC_FLAG_LOAD_COND(k) <=   vC_FLAG_LOAD_COND(k);",
    "\t\t\tC_FLAG_LOAD_COND_V(k) <= vC_FLAG_LOAD_COND_V(k);",
    "\t\t\tH_FLAG_LOAD_COND(k) <=   vH_FLAG_LOAD_COND(k);",
    "\t\t\tH_FLAG_LOAD_COND_V(k) <= vH_FLAG_LOAD_COND_V(k);",
    "\t\tend loop;",
    "\tend process;",
};

// Taking the table by reference keeps its length N in the type, so the loop covers the whole table
// and a line can be added without updating a count. A plain pointer parameter would lose the
// length.
template <std::size_t N>
void AppendLines(std::string& out, const char* const (&lines)[N]) {
  for (const char* line : lines) {
    AppendVhdlLine(out, line);
  }
}

}  // namespace

// The line end is written out as CR LF, so the text in memory already has its final form. The line
// itself should hold no line end; it is appended unchanged, with its tabs and blanks.
void AppendVhdlLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

// Leaves the text inside the process, just after the defaults loop, where the caller adds its case
// statements. The defaults have to come before them: VHDL process variables keep their values
// between runs, so without the loop a stage that the current opcode does not set would still show
// what an earlier opcode set. Later assignments in the alternatives then override single elements
// of the arrays.
void WriteDecodeHeader(std::string& out, int32_t pipelined) {
  AppendLines(out, kDecodeHeadLines);
  // A VHDL process with a sensitivity list runs again only when a listed signal changes. The
  // pipelined body also reads MDR, so leaving MDR out would keep stage 3 at its old value in
  // simulation until IR changed. Without the pipeline the process reads IR alone.
  AppendVhdlLine(out, pipelined ? "\tprocess( IR, MDR )" : "\tprocess( IR )");
  AppendLines(out, kDecodeVariableLines);
}

// Begins with the `when others` choice, so the caller must have opened `case IR is` and written
// its alternatives before this call. It closes that case, copies stages 3 to MAXSTAGE and ends the
// process, but leaves the architecture open: the caller still has to add the logic for CS_NEXT2,
// which the copy loop does not drive, and the closing `end RTL;`.
void WriteDecodeTrailer(std::string& out) { AppendLines(out, kDecodeTrailerLines); }

namespace {

// Strips blanks and tabs at both ends and semicolons at the end only. A port line may thus end
// with or without its semicolon, as the last port, H_FLAG, does without. The result is a view into
// the argument, valid only as long as that text; here it is a string literal or a part of one, and
// ReadOutputs copies what it keeps.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t;");
  return text.substr(first, last - first + 1);
}

// The outputs read off the frame's own lines: the port list gives names and
// types, the defaults loop the value each variable starts from.
std::vector<DecoderOutput> ReadOutputs() {
  std::vector<DecoderOutput> outputs;
  for (std::string_view line : kDecodeHeadLines) {
    // The search text is six characters long, hence the offset 6 below. From "\tCS_TARGET \t: out
    // INTEGER_TYPE_ARRAY;" this gets the name CS_TARGET and the type INTEGER_TYPE_ARRAY. The
    // inputs MDR and IR are declared with ": in " and are passed over, as are the library clauses
    // and blank lines. A port written with other spacing after the colon would be missed without
    // any message.
    const size_t colon = line.find(": out ");
    if (colon == std::string_view::npos) continue;
    const std::string_view type = Trimmed(line.substr(colon + 6));
    if (type == "std_logic") continue;  // CS_NEXT2
    // The default stays empty until the second loop finds it, so the port list has to be read
    // first. Its order becomes the order of the result, on which the positions in StageOutputs
    // depend.
    outputs.push_back({std::string(Trimmed(line.substr(0, colon))), std::string(type), {}});
  }
  for (std::string_view line : kDecodeVariableLines) {
    // Only lines of the defaults loop contain this text; the variable declarations do not. It is
    // seven characters long, hence the offset 7, and substr(1) drops the leading v. The line for
    // vPC_LOAD_COND gives the name PC_LOAD_COND.
    const size_t index = line.find("(k) := ");
    if (index == std::string_view::npos) continue;
    const std::string_view name = Trimmed(line.substr(0, index)).substr(1);
    std::string_view value = line.substr(index + 7);
    // Cutting at the first semicolon also removes the trailing S:Z:C comment. The value keeps its
    // VHDL quotes, so "000" or '0' can be pasted into generated code or compared as text. A
    // default that itself held a semicolon would be cut short.
    value = value.substr(0, value.find(';'));
    // Matching by name lets the defaults stand in another order than the ports: IS_WIDE comes
    // before the B ports in the port list but after the WA defaults in the loop. A default without
    // a port of that name is dropped, and a port without a default would keep an empty value.
    for (DecoderOutput& output : outputs) {
      if (output.name == name) output.byDefault = std::string(value);
    }
  }
  return outputs;
}

}  // namespace

// The tables are parsed on the first call only, and the language makes that initialisation happen
// once even with several threads. Later calls return the same vector, so callers may hold the
// reference until the program ends and use an index from one call in another.
const std::vector<DecoderOutput>& DecoderOutputs() {
  static const std::vector<DecoderOutput> outputs = ReadOutputs();
  return outputs;
}

// Takes the port name without the variable's v and compares it whole and case by case: PC_SRC is
// found, while vPC_SRC and pc_src are not. CS_NEXT2 is not found either, since ReadOutputs leaves
// it out.
bool IsDecoderOutput(std::string_view name) {
  const std::vector<DecoderOutput>& outputs = DecoderOutputs();
  return std::any_of(outputs.begin(), outputs.end(), [name](const DecoderOutput& o) { return o.name == name; });
}
