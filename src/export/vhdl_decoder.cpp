/*
 * Turns a linked list of instructions into the text of a VHDL decoder and saves it. The names are
 * checked first with the same line writer the output uses; then the header, one alternative per
 * emitted instruction, the trailer and the CS_NEXT2 logic are joined in that order. A pipelined
 * decoder gets two case statements in one process: MDR supplies stage 3, IR the later stages and
 * the end mark.
 */
#include "export/vhdl_decoder.h"

#include "export/output_file.h"
#include "export/vhdl_frame.h"
#include "export/vhdl_micro_op.h"
#include "export/vhdl_names.h"
#include "isa/instruction.h"
#include "machine/messages.h"

namespace {

constexpr int32_t kFirstDecodedStage = 3;

// The low byte of an opcode as eight binary digits, most significant first.
std::string OpcodeBits(uint16_t opcode) {
  std::string bits;
  for (int bit = 7; bit >= 0; --bit) {
    bits += ((opcode >> bit) & 1) ? '1' : '0';
  }
  return bits;
}

// Only the low byte selects the alternative. VHDL accepts a choice once per case, so the emitted
// instructions that get an alternative must differ in that byte.
void WriteWhenLine(std::string& out, const CInstruction& instruction) {
  out += FormatText("\t\twhen \"%s\" =>\t-- %s\r\n", OpcodeBits(instruction.opcode).c_str(),
                    instruction.name.c_str());
}

// An alias keeps its last stage number but has no stage table; its stages read as empty.
const StageList* StageAt(const CInstruction& instruction, int32_t stage) {
  if (stage < 0 || static_cast<size_t>(stage) >= instruction.stages.size()) {
    return nullptr;
  }
  return &instruction.stages[static_cast<size_t>(stage)];
}

bool IsEmitted(const CInstruction& instruction, int32_t usedOnly) { return !usedOnly || instruction.used; }

// CS_NEXT2 is driven outside the main process and always from MDR, pipelined or not; without a
// short instruction it is tied to '0'.
void WriteShortInstructionProcess(std::string& out, const CInstruction* shortInstruction) {
  if (shortInstruction == nullptr) {
    AppendVhdlLine(out, "\tCS_NEXT2 <= '0';");
    return;
  }
  AppendVhdlLine(out, "\tprocess( MDR )");
  AppendVhdlLine(out, "\tbegin");
  AppendVhdlLine(out, "\t\tcase MDR is");
  WriteWhenLine(out, *shortInstruction);
  AppendVhdlLine(out, "\t\t\tCS_NEXT2 <= '1';");
  AppendVhdlLine(out, "\t\twhen others =>");
  AppendVhdlLine(out, "\t\t\tCS_NEXT2 <= '0';");
  AppendVhdlLine(out, "\t\tend case;");
  AppendVhdlLine(out, "\tend process;");
  AppendVhdlLine(out, "");
}

}  // namespace

int32_t WriteDecodeArm(const CInstruction& instruction, std::string& out, int32_t pipelined, int32_t mdrPass) {
  const int32_t maxStage = instruction.maxStage;
  if (maxStage < kFirstDecodedStage) {
    return 0;
  }
  const bool stage3Only = pipelined && mdrPass;
  // With a last stage of 3 the IR pass of a pipelined decoder runs from 4 to 3, that is not at
  // all, and holds only vCS_NEXT(3) := '1'. A last stage of 5 gives stages 4 and 5, then
  // vCS_NEXT(5).
  const int32_t first = (pipelined && !mdrPass) ? kFirstDecodedStage + 1 : kFirstDecodedStage;
  const int32_t last = stage3Only ? kFirstDecodedStage : maxStage;
  WriteWhenLine(out, instruction);
  for (int32_t stage = first; stage <= last; ++stage) {
    out += FormatText("\t\t\t-- %d\r\n", stage);
    int32_t wrote = 0;
    if (const StageList* ops = StageAt(instruction, stage)) {
      for (const CMicroOp& op : *ops) {
        wrote |= WriteMicroOpLines(out, op, stage);
      }
    }
    // An alias or an empty stage 3 leaves the MDR alternative without a statement. The other
    // passes need no null, since the vCS_NEXT line follows.
    if (stage3Only && !wrote) {
      AppendVhdlLine(out, "\t\t\tnull;");
    }
  }
  if (!stage3Only) {
    out += FormatText("\t\t\tvCS_NEXT(%d) := '1';\r\n", maxStage);
  }
  return 1;
}

int32_t CheckInstDecodeNames(const CInstruction* head, int32_t usedOnly) {
  for (const CInstruction* inst = head; inst != nullptr; inst = inst->next) {
    if (!IsEmitted(*inst, usedOnly)) continue;
    for (int32_t stage = kFirstDecodedStage; stage <= inst->maxStage; ++stage) {
      const StageList* ops = StageAt(*inst, stage);
      if (ops == nullptr) continue;
      for (const CMicroOp& op : *ops) {
        // A fresh string per micro-operation ties a bad name to the operation that caused it.
        std::string lines;
        WriteMicroOpLines(lines, op, stage);
        const std::string name = FirstUndeclaredName(lines);
        if (!name.empty()) {
          ReportUndeclaredName(*inst, op, stage, name);
          return 0;
        }
      }
    }
  }
  return 1;
}

std::string BuildInstDecode(const CInstruction* head, int32_t pipelined, int32_t usedOnly) {
  std::string out;
  WriteDecodeHeader(out, pipelined);
  if (pipelined) {
    AppendVhdlLine(out, "\t\tcase MDR is");
    for (const CInstruction* inst = head; inst != nullptr; inst = inst->next) {
      if (IsEmitted(*inst, usedOnly)) {
        WriteDecodeArm(*inst, out, 1, 1);
      }
    }
    AppendVhdlLine(out, "\t\twhen others => null;");
    AppendVhdlLine(out, "\t\tend case;");
  }
  // The short instruction is the emitted one without execution stages that comes
  // last in list order, that is, first in the file.
  const CInstruction* shortInstruction = nullptr;
  AppendVhdlLine(out, "\t\tcase IR is");
  for (const CInstruction* inst = head; inst != nullptr; inst = inst->next) {
    // A result of 0 marks an instruction without execution stages; each later hit replaces the
    // earlier one.
    if (IsEmitted(*inst, usedOnly) && !WriteDecodeArm(*inst, out, pipelined, 0)) {
      shortInstruction = inst;
    }
  }
  WriteDecodeTrailer(out);
  WriteShortInstructionProcess(out, shortInstruction);
  AppendVhdlLine(out, "end RTL;");
  return out;
}

int32_t GenerateInstDecode(const std::string& path, int32_t pipelined, int32_t usedOnly) {
  // Checked before the file is opened, so a bad name never touches the path.
  if (!CheckInstDecodeNames(g_instructions, usedOnly)) {
    return 0;
  }
  OutputFile file;
  if (!file.Open(path)) {
    return 0;
  }
  file.Write(BuildInstDecode(g_instructions, pipelined, usedOnly));
  return file.Commit();
}
