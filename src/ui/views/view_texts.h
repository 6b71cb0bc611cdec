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

}  // namespace view_text
