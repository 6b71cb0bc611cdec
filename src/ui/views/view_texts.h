#pragma once
// The fixed texts of the views: the listing's and the microprogram window's. UTF-8.

namespace view_text {

inline constexpr const char* kNoItemSelected = "No items were selected!";

// The stepping commands, in the run menu and on the microprogram window's buttons.
inline constexpr const char* kStepItem = "ステップ実行";
inline constexpr const char* kStepStageItem = "1ステージ実行";
inline constexpr const char* kBackInstructionItem = "1命令戻る";
inline constexpr const char* kBackStageItem = "1ステージ戻る";

// Microprogram window.
inline constexpr const char* kMicroprogramCaption = "マイクロプログラム";
inline constexpr const char* kMicroprogramStageColumn = "ステージ";
inline constexpr const char* kMicroprogramMicroOpColumn = "マイクロ操作";
inline constexpr const char* kMicroprogramConditionColumn = "条件";
inline constexpr const char* kMicroprogramHeaderFormat = "%s    オペコード %02X    アドレス %03X";
inline constexpr const char* kMicroprogramNoInstruction = "命令がありません";
inline constexpr const char* kMicroprogramRunMark = "✓";
inline constexpr const char* kMicroprogramHolds = " (成立)";
inline constexpr const char* kMicroprogramFails = " (不成立)";

// Microprogram window with no instruction at PC or in progress.
inline constexpr const char* kMicroprogramEmpty = "実行中の命令はありません";

// Data-path window.
inline constexpr const char* kDataPathCaption = "データパス";
inline constexpr const char* kDataPathMemory = "メモリ [MAR]";
inline constexpr const char* kDataPathOutsideMemory = "MAR=%1 範囲外";
inline constexpr const char* kDataPathNoInstruction = "PC の番地のバイトをオペコードとする命令がありません";
inline constexpr const char* kDataPathStageFormat = "ステージ %1";
inline constexpr const char* kDataPathNextFormat = " (次はステージ %1)";
inline constexpr const char* kDataPathLastStage = " (命令の最後)";
inline constexpr const char* kDataPathFailsFormat = "&%1 不成立";
inline constexpr const char* kDataPathNothing = "(何もしない)";
inline constexpr const char* kDataPathStageName = "次のステージ";
inline constexpr const char* kDataPathLegendRead = "読む";
inline constexpr const char* kDataPathLegendWritten = "書く";
inline constexpr const char* kDataPathLegendChanged = "変わった値";

}  // namespace view_text
