#pragma once
// The texts of the lint's warnings, in the checker's manner: a prefix naming the
// instruction (and stage), then the complaint on a line of its own.

inline constexpr const char kLintStagePrefix[] = "命令 %s (OpCode=%02X), 第%dステージに\r\n";
inline constexpr const char kLintInstructionPrefix[] = "命令 %s (OpCode=%02X) に\r\n";

inline constexpr const char kDoubleWriteCode[] = "double-write";
// The writes in the order of the text: "A と B", "A、B と C".
inline constexpr const char kDoubleWrite[] = "%s への書き込みが %s の%dつありますが、残るのは %s だけです";
inline constexpr const char kListSeparator[] = "、";
inline constexpr const char kListLastSeparator[] = " と ";

inline constexpr const char kPcCountCode[] = "pc-count";
inline constexpr const char kPcCount[] =
    "PC <- inc が %d 回の経路 (ステージ %s) がありますが、nbyte は %d です";

inline constexpr const char kSameStageReadCode[] = "same-stage-read";
inline constexpr const char kSameStageRead[] =
    "%s が使用する %s は同一ステージの %s で変更されるため、変更前の値が使用されます";

// After a warning found by a search of the ways that ran out of its budget.
inline constexpr const char kSearchCutShort[] = "\r\n(経路が多いため、一部の経路だけを調べました)";

inline constexpr const char kUnreachableCode[] = "unreachable-stage";
inline constexpr const char kUnreachable[] = "到達する経路がありません";

inline constexpr const char kEndlessLoopCode[] = "endless-loop";
inline constexpr const char kEndlessLoop[] = "命令を終える経路のない繰り返しがあります";

inline constexpr const char kFetchCode[] = "fetch-differs";
inline constexpr const char kFetch[] = "命令の取り出し (第0～2ステージ) が他の多くの命令と異なります";

inline constexpr const char kUnwrittenCode[] = "unwritten-register";
inline constexpr const char kUnwritten[] = "どの命令も書き込まないレジスタ %s が %s で使用されています";

// Names of what a stage writes besides registers.
inline constexpr const char kFlagName[] = "フラグ %s";
inline constexpr const char kStepName[] = "ステップ移動 ->";
