/*
 * Generates a self-checking VHDL testbench for the decoder from the outputs expected in each
 * stage. BuildTestbench first collects the expectations for all instructions that can run,
 * stopping at the first undeclared name, and only then writes declarations, the decoder instance,
 * the comparison procedures and one block of checks per instruction. The record type, port map and
 * comparisons are all derived from DecoderOutputs(), and each StageOutputs is matched to that list
 * by position.
 */
#include "export/vhdl_testbench.h"

#include <vector>

#include "export/output_file.h"
#include "export/testbench_expectations.h"
#include "export/vhdl_decoder.h"
#include "export/vhdl_frame.h"
#include "export/vhdl_names.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

constexpr int32_t kFirstDecodedStage = 3;

// Everything up to the per-stage comparisons, which follow the signals' order.
const char* const kHeadLines[] = {
    "-- Self-checking testbench for INST_DECODE: applies the opcode of every decoded",
    "-- instruction and compares each control output of stages 3 up to the",
    "-- instruction's last with what the simulator does in that stage.",
    "-- Analyse package P, the decoder and this file, then run TB_INST_DECODE.",
    "library IEEE;",
    "use IEEE.std_logic_1164.all;",
    "use work.P.all;",
    "",
    "entity TB_INST_DECODE is",
    "end TB_INST_DECODE;",
    "",
    "architecture SIM of TB_INST_DECODE is",
    "\tsignal MDR : NORMAL_REGISTER_TYPE := (others => '0');",
    "\tsignal IR : NORMAL_REGISTER_TYPE := (others => '0');",
    "\tsignal CS_NEXT2 : std_logic;",
};

// For a std_logic, 'image gives three characters such as '0' with its quotes, so index 2 picks the
// digit itself. The last line, begin, opens the architecture body, so the signals and types must
// be written before this table.
const char* const kImageFunctionLines[] = {
    "",
    "\tfunction Image(v : std_logic_vector) return string is",
    "\t\tvariable text : string(1 to v'length);",
    "\t\tvariable i : positive := 1;",
    "\tbegin",
    "\t\tfor k in v'range loop",
    "\t\t\ttext(i) := std_logic'image(v(k))(2);",
    "\t\t\ti := i + 1;",
    "\t\tend loop;",
    "\t\treturn '\"' & text & '\"';",
    "\tend Image;",
    "begin",
};

// Stops just inside the body of CheckStage; WriteCheckStage adds one comparison per output and
// closes the procedure.
const char* const kProcessLines[] = {
    "",
    "\tprocess",
    "\t\tvariable checks : natural := 0;",
    "\t\tvariable mismatches : natural := 0;",
    "\t\tvariable e : STAGE_SIGNALS;",
    "",
    "\t\tprocedure Compare(name : string; stage : integer; output : string;",
    "\t\t                  expected : string; found : string; same : boolean) is",
    "\t\tbegin",
    "\t\t\tchecks := checks + 1;",
    "\t\t\tif not same then",
    "\t\t\t\tmismatches := mismatches + 1;",
    "\t\t\t\treport name & \", stage \" & integer'image(stage) & \", \" & output",
    "\t\t\t\t\t& \": expected \" & expected & \", found \" & found severity error;",
    "\t\t\tend if;",
    "\t\tend Compare;",
    "",
    "\t\t-- fromMdr: only what a pipelined decoder takes from MDR (CS_NEXT comes from IR).",
    "\t\tprocedure CheckStage(name : string; k : integer; want : STAGE_SIGNALS; fromMdr : boolean) is",
    "\t\tbegin",
};

// The final wait keeps the process from starting over, since a VHDL process without one would
// loop.
const char* const kEndLines[] = {
    "\t\treport integer'image(checks) & \" checks, \" & integer'image(mismatches) & \" mismatches\";",
    "\t\tassert mismatches = 0 report \"INST_DECODE differs from the simulator\" severity failure;",
    "\t\twait;",
    "\tend process;",
    "end SIM;",
};

template <size_t N>
void AppendLines(std::string& out, const char* const (&lines)[N]) {
  for (const char* line : lines) AppendVhdlLine(out, line);
}

// Types other than the two special cases lose their suffix: SOURCE_TYPE_ARRAY becomes SOURCE_TYPE.
// The name must end in _ARRAY, because the length is cut without a check.
std::string ElementType(const std::string& arrayType) {
  if (arrayType == "BIT_TYPE_ARRAY") return "std_logic";
  if (arrayType == "INTEGER_TYPE_ARRAY") return "integer";
  return arrayType.substr(0, arrayType.size() - std::string("_ARRAY").size());
}

// Conditions are vectors and go through the generated Image function; the other element types are
// scalars, for which 'image works directly.
std::string ImageOf(const std::string& arrayType, const std::string& value) {
  if (arrayType == "CONDITION_TYPE_ARRAY") return "Image(" + value + ")";
  return ElementType(arrayType) + "'image(" + value + ")";
}

// A name as a VHDL string literal: bytes outside printable ASCII become "?".
std::string Quoted(const std::string& name) {
  std::string text = "\"";
  for (const char c : name) {
    if (c == '"') {
      text += "\"\"";
    } else {
      text += (c >= ' ' && c <= '~') ? c : '?';
    }
  }
  return text + "\"";
}

std::string OpcodeBits(uint16_t opcode) {
  std::string bits = "\"";
  for (int bit = 7; bit >= 0; --bit) bits += ((opcode >> bit) & 1) ? '1' : '0';
  return bits + "\"";
}

void WriteDeclarations(std::string& out) {
  AppendLines(out, kHeadLines);
  const std::vector<DecoderOutput>& outputs = DecoderOutputs();
  for (const DecoderOutput& output : outputs) {
    AppendVhdlLine(out, "\tsignal " + output.name + " : " + output.type + ";");
  }
  AppendVhdlLine(out, "");
  AppendVhdlLine(out, "\t-- The outputs of one stage.");
  AppendVhdlLine(out, "\ttype STAGE_SIGNALS is record");
  for (const DecoderOutput& output : outputs) {
    AppendVhdlLine(out, "\t\t" + output.name + " : " + ElementType(output.type) + ";");
  }
  AppendVhdlLine(out, "\tend record;");
  AppendVhdlLine(out, "\tconstant DEFAULTS : STAGE_SIGNALS := (");
  for (size_t i = 0; i < outputs.size(); ++i) {
    AppendVhdlLine(out, "\t\t" + outputs[i].name + " => " + outputs[i].byDefault + (i + 1 < outputs.size() ? "," : ");"));
  }
  AppendLines(out, kImageFunctionLines);
}

// CS_NEXT2 is not in DecoderOutputs(), so it is mapped by hand and, being last, closes the list
// without a comma.
void WriteInstance(std::string& out) {
  AppendVhdlLine(out, "\tDUT : entity work.INST_DECODE port map (");
  AppendVhdlLine(out, "\t\tMDR => MDR,");
  AppendVhdlLine(out, "\t\tIR => IR,");
  for (const DecoderOutput& output : DecoderOutputs()) AppendVhdlLine(out, "\t\t" + output.name + " => " + output.name + ",");
  AppendVhdlLine(out, "\t\tCS_NEXT2 => CS_NEXT2);");
}

void WriteCheckStage(std::string& out) {
  AppendLines(out, kProcessLines);
  for (const DecoderOutput& output : DecoderOutputs()) {
    const std::string expected = "want." + output.name;
    const std::string found = output.name + "(k)";
    const std::string compare = "Compare(name, k, \"" + output.name + "\", " + ImageOf(output.type, expected) + ", " +
                                ImageOf(output.type, found) + ", " + expected + " = " + found + ");";
    // While MDR holds the new opcode, IR still holds the one before, and CS_NEXT follows IR.
    // Comparing it then would report a mismatch for a correct decoder.
    if (output.name == "CS_NEXT") {
      AppendVhdlLine(out, "\t\t\tif not fromMdr then");
      AppendVhdlLine(out, "\t\t\t\t" + compare);
      AppendVhdlLine(out, "\t\t\tend if;");
    } else {
      AppendVhdlLine(out, "\t\t\t" + compare);
    }
  }
  AppendVhdlLine(out, "\t\tend CheckStage;");
  AppendVhdlLine(out, "\tbegin");
}

void WriteApply(std::string& out, uint16_t ir, uint16_t mdr) {
  AppendVhdlLine(out, "\t\tIR <= " + OpcodeBits(ir) + ";");
  AppendVhdlLine(out, "\t\tMDR <= " + OpcodeBits(mdr) + ";");
  // Signal assignments take effect only once the process waits, so without this the checks would
  // read the outputs of the previous opcode.
  AppendVhdlLine(out, "\t\twait for 10 ns;");
}

// Takes the name already quoted and needs one expected value per DecoderOutputs() entry. Resetting
// e to DEFAULTS first means that only differing values are written and nothing carries over from
// the stage before.
void WriteStageCheck(std::string& out, const std::string& name, int32_t stage, const StageOutputs& expected,
                     bool fromMdr) {
  const std::vector<DecoderOutput>& outputs = DecoderOutputs();
  AppendVhdlLine(out, "\t\te := DEFAULTS;");
  for (size_t i = 0; i < outputs.size(); ++i) {
    if (expected[i] != outputs[i].byDefault) AppendVhdlLine(out, "\t\te." + outputs[i].name + " := " + expected[i] + ";");
  }
  AppendVhdlLine(out, FormatText("\t\tCheckStage(%s, %d, e, %s);", name.c_str(), stage, fromMdr ? "true" : "false"));
}

struct Applied {
  const CInstruction* instruction;
  std::vector<StageOutputs> stages;  // 3 up to its last stage
};

}  // namespace

int32_t BuildTestbench(const CInstruction* head, const CMachine& machine, int32_t pipelined,
                       int32_t usedOnly, std::string& out) {
  // The decoder recognises one instruction without execution stages, the emitted
  // one that comes last in list order (first in the file).
  const CInstruction* shortInstruction = nullptr;
  std::vector<Applied> applied;
  for (const CInstruction* inst = head; inst != nullptr; inst = inst->next) {
    if (usedOnly && !inst->used) continue;
    // Has to stand before the alias test: the decoder picks its short instruction among all
    // emitted ones, aliases included, and the testbench must expect the same one.
    if (inst->maxStage < kFirstDecodedStage) shortInstruction = inst;
    if (!inst->aliasName.empty()) continue;  // never executed
    Applied entry{inst, {}};
    for (int32_t stage = kFirstDecodedStage; stage <= inst->maxStage; ++stage) {
      std::string undeclared;
      const CMicroOp* failed = nullptr;
      entry.stages.push_back(ExpectedStageOutputs(*inst, stage, machine, undeclared, failed));
      if (!undeclared.empty()) {
        ReportUndeclaredName(*inst, *failed, stage, undeclared);
        return 0;
      }
    }
    applied.push_back(std::move(entry));
  }

  std::string text;
  WriteDeclarations(text);
  WriteInstance(text);
  WriteCheckStage(text);
  for (size_t i = 0; i < applied.size(); ++i) {
    const CInstruction& inst = *applied[i].instruction;
    const std::string name = Quoted(inst.name);
    AppendVhdlLine(text, "");
    AppendVhdlLine(text, "\t\t-- " + name.substr(1, name.size() - 2));
    if (pipelined && inst.maxStage >= kFirstDecodedStage) {
      // Stage 3 comes from MDR while IR still holds the instruction before.
      const CInstruction& before = *applied[(i + applied.size() - 1) % applied.size()].instruction;
      WriteApply(text, before.opcode, inst.opcode);
      WriteStageCheck(text, name, kFirstDecodedStage, applied[i].stages.front(), true);
    }
    // With the opcode in both registers, a pipelined decoder drives stage 3 from MDR and the rest
    // from IR, so every stage can be compared at once. MDR is needed without the pipeline too,
    // because CS_NEXT2 is decoded from it.
    WriteApply(text, inst.opcode, inst.opcode);
    for (size_t s = 0; s < applied[i].stages.size(); ++s) {
      WriteStageCheck(text, name, kFirstDecodedStage + static_cast<int32_t>(s), applied[i].stages[s], false);
    }
    // Compares low bytes only, as the decoder's when line does. The 2 in the generated call is
    // just the stage shown in a mismatch report.
    const bool next2 = shortInstruction != nullptr && (shortInstruction->opcode & 0xFF) == (inst.opcode & 0xFF);
    const char* bit = next2 ? "'1'" : "'0'";
    AppendVhdlLine(text, FormatText("\t\tCompare(%s, 2, \"CS_NEXT2\", \"%s\", std_logic'image(CS_NEXT2), CS_NEXT2 = %s);",
                                    name.c_str(), bit, bit));
  }
  AppendVhdlLine(text, "");
  AppendLines(text, kEndLines);
  // Assigned only on success, so `out` is unchanged when an undeclared name ends the build early.
  out = std::move(text);
  return 1;
}

int32_t GenerateTestbench(const std::string& path, int32_t pipelined, int32_t usedOnly) {
  // Only the decoder that can be written has a testbench.
  if (g_machine == nullptr || !CheckInstDecodeNames(g_instructions, usedOnly)) return 0;
  std::string text;
  // The whole text is built before the path is touched, so a failure here leaves an existing file
  // as it was.
  if (!BuildTestbench(g_instructions, *g_machine, pipelined, usedOnly, text)) return 0;
  return WriteWholeFile(path, text);
}
