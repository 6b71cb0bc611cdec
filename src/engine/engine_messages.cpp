/*
 * Fills fixed Japanese templates with the numbers and names of one event and returns the text,
 * without showing it. The templates use printf conversions, so the arguments must keep their order
 * and types.
 */
#include "engine/engine_messages.h"

#include "isa/instruction.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

constexpr const char* kMemoryRange =
    "範囲外のメモリアドレス %d(0x%04X) を読み書きしようとしています。\n"
    "メモリアドレス範囲は 0 から 511(0x1FF) です。"
    "\n\nプログラム実行を中断するには[はい]をクリックします。\n"
    "この命令は実行せずに次の命令に進むには[いいえ]をクリックします。";
constexpr const char* kUnknownOpcode = "アドレス %03X のデータ %02X は未知のオペコードです";
constexpr const char* kProgramCounterRange =
    "PC の値 0x%04X はメモリアドレス範囲外のため、命令を読み出せません。\n"
    "メモリアドレス範囲は 0 から 511(0x1FF) です。";
constexpr const char* kStageLimit =
    "命令 %s (OpCode=%02X) が %d ステージを実行しても終了しないため、実行を中断しました。\n"
    "ステップジャンプが無限ループになっていないか確認してください。";
constexpr const char* kWorkLimit =
    "命令 %s (OpCode=%02X) が %lld 個のマイクロオペレーションを実行しても終了しないため、実行を中断しました。\n"
    "ステップジャンプが無限ループになっていないか確認してください。";

}  // namespace

std::string MemoryRangeMessage(int32_t address) {
  // Passed twice, for decimal and hexadecimal: 512 shows as 512(0x0200), while -1 shows as
  // -1(0xFFFFFFFF).
  return FormatText(kMemoryRange, address, static_cast<unsigned>(address));
}

std::string UnknownOpcodeMessage(int32_t pc, int32_t opcode) {
  return FormatText(kUnknownOpcode, static_cast<unsigned>(pc), static_cast<unsigned>(opcode));
}

std::string ProgramCounterRangeMessage(int32_t pc) {
  return FormatText(kProgramCounterRange, static_cast<unsigned>(pc));
}

std::string StageLimitMessage(const CInstruction& instruction, int32_t limit) {
  // The decoded name is a temporary that lives until the whole return expression is done, so
  // c_str() stays valid during the call.
  return FormatText(kStageLimit, DecodeForDisplay(instruction.name).c_str(),
                    static_cast<unsigned>(instruction.opcode), limit);
}

std::string WorkLimitMessage(const CInstruction& instruction, int64_t limit) {
  // The cast makes the argument fit %lld whatever type int64_t is on the platform.
  return FormatText(kWorkLimit, DecodeForDisplay(instruction.name).c_str(),
                    static_cast<unsigned>(instruction.opcode), static_cast<long long>(limit));
}
