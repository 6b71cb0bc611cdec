#pragma once
// The texts the checker shows. Fatal ones take the stage prefix as their first argument;
// the others are appended to the prefix, so every message reads as two lines.

inline constexpr const char kStagePrefix[] = "命令 %s (OpCode=%02X), 第%dステージに\r\n";

// Fatal: the check stops.
inline constexpr const char kUnknownDestination[] = "%s未知の転送先 %s が使用されています";
inline constexpr const char kAccumulatorStepAluBusy[] =
    "%sALUを使用したレジスタ %s に対する処理 %s が使用されていますが\r\n同一ステージにALUを使用する処理が指定済みです";
inline constexpr const char kStepOnNonRegister[] = "%s非レジスタ %s に対して処理 %s が使用されています";
inline constexpr const char kMemoryNotIntoMdr[] =
    "%sメモリ(%s)の転送先として %s を指定していますが、転送先に MDR 以外は使用できません";
inline constexpr const char kAluDestinationNotAccumulator[] =
    "%sALUを使用した演算 %s が使用されていますが\r\n転送先 %s がアキュムレータではありません";
inline constexpr const char kAluLeftNotAccumulator[] =
    "%sALUを使用した演算 %s が使用されていますが\r\nALUの左側入力 %s がアキュムレータではありません";
inline constexpr const char kAluRightMissing[] = "%sALUを使用した演算 %s が使用されていますが\r\nALUの右側入力が指定されていません";
inline constexpr const char kAluBusy[] = "%sALUを使用した演算 %s が使用されていますが\r\n同一ステージにALUを使用する処理が指定済みです";
inline constexpr const char kUnknownOperation[] = "%s未知の演算 %s が使用されています";

// The micro-operation gets no kind; the check goes on.
inline constexpr const char kTransferWithoutDestination[] = "未知の転送先 %s が使用されています";
inline constexpr const char kUnknownSource[] = "未知の転送元 %s が使用されています";
inline constexpr const char kCompositeDestination[] = "転送先として %s は指定できません";
inline constexpr const char kHighOfEqualWidth[] = "転送先 %s と転送元 %s は同じビット数ですが、転送\"<-H\"が指定されています";
// Forms that name no register the machine could use.
inline constexpr const char kAluIntoNonRegister[] = "転送先 %s に対してALUを使用した演算 %s は使用できません";
inline constexpr const char kAluLeftNotRegister[] = "ALUの左側入力 %s はレジスタではありません";
inline constexpr const char kAluRightNotRegister[] = "ALUの右側入力 %s はレジスタではありません";
inline constexpr const char kOneInputWithoutRight[] =
    "ALUを使用した演算 %s に左側入力 %s だけが指定されていて、右側入力が指定されていません";
inline constexpr const char kJumpWithoutTarget[] = "ステップジャンプ -> の飛び先 %s がステージ番号ではありません";
