/*
 * Checks generated decoder lines against the names that the frame and two fixed tables know, and
 * reports the first unknown one to the user. The scanner is no VHDL parser: it skips comments and
 * literals, splits the rest into words and judges a word by its prefix.
 */
#include "export/vhdl_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "export/vhdl_frame.h"
#include "isa/instruction.h"
#include "isa/micro_op_effects.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

// Has to match the package's declarations by hand. The array size is explicit: too many entries
// fail to compile, but too few leave empty names at the end.
constexpr std::array<std::string_view, 23> kSources = {
    "reg_IR",    "reg_PC",     "reg_MAR",     "reg_MDR",   "reg_MDRH", "reg_MDRW", "reg_AC",  "reg_B",
    "reg_WA",    "reg_X",      "reg_MEM",     "reg_ALU",   "reg_INC",  "reg_DEC",  "reg_IRtoH", "reg_MDRtoH",
    "reg_MDRHtoH", "reg_ACtoH", "reg_BtoH",   "reg_PCH",   "reg_MARH", "reg_WAH",  "reg_XH",
};

constexpr std::array<std::string_view, 20> kAluFunctions = {
    "alu_nop", "alu_add", "alu_adc", "alu_sub", "alu_sbc", "alu_and",     "alu_or",       "alu_xor",
    "alu_srl", "alu_srr", "alu_sll", "alu_slr", "alu_sra", "alu_inc",     "alu_dec",      "alu_cmp",
    "alu_neg", "alu_pass_s2", "alu_pass_s2h", "alu_passh_s2",
};

constexpr char kUndeclaredNameMessage[] =
    "%d行目: 命令 %s (OpCode=%02X), 第%dステージの %s は\r\n"
    "VHDLで宣言されていない名前 %s になるため、ファイルを出力しません";

bool Contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The cast is needed because isalnum is undefined for negative char values, which bytes above 127
// can be.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::span<const std::string_view> PackageSources() { return kSources; }
std::span<const std::string_view> PackageAluFunctions() { return kAluFunctions; }

bool IsPackageSource(std::string_view name) { return Contains(kSources, name); }
bool IsPackageAluFunction(std::string_view name) { return Contains(kAluFunctions, name); }

std::string FirstUndeclaredName(std::string_view lines) {
  size_t i = 0;
  while (i < lines.size()) {
    const char c = lines[i];
    if (c == '-' && i + 1 < lines.size() && lines[i + 1] == '-') {
      // Without a line end, find returns npos, which is past the size and so ends the loop.
      i = lines.find('\n', i);
      continue;
    }
    if (c == '"' || c == '\'') {
      const size_t end = lines.find(c, i + 1);
      i = end == std::string_view::npos ? lines.size() : end + 1;
      continue;
    }
    if (!IsWordChar(c)) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < lines.size() && IsWordChar(lines[i])) ++i;
    const std::string_view word = lines.substr(start, i - start);
    const bool indexed = i < lines.size() && lines[i] == '(';
    // Words outside the three patterns count as known, including a v word without a bracket. For
    // example, vFOO(4) is reported as FOO, but reg_FOO in full.
    const bool known = StartsWith(word, "reg_")   ? IsPackageSource(word)
                       : StartsWith(word, "alu_") ? IsPackageAluFunction(word)
                       : indexed && word[0] == 'v' ? IsDecoderOutput(word.substr(1))
                                                   : true;
    if (!known) return std::string(indexed && word[0] == 'v' ? word.substr(1) : word);
  }
  return {};
}

void ReportUndeclaredName(const CInstruction& instruction, const CMicroOp& op, int32_t stage,
                          const std::string& name) {
  // The arguments must follow the order of the placeholders in the message: line, instruction,
  // opcode, stage, micro-operation, name.
  ShowErrorMessage(FormatText(kUndeclaredNameMessage, op.line, DecodeForDisplay(instruction.name).c_str(),
                              static_cast<unsigned>(instruction.opcode), stage,
                              DecodeForDisplay(MicroOpWords(op)).c_str(), DecodeForDisplay(name).c_str()));
}
