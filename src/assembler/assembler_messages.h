#pragma once
// Every text the assembler shows, in one place. printf-style formats (UTF-8); the
// "　" in the second lines are ideographic spaces (U+3000).

// Constants: line number, the whole word.
inline constexpr const char kConstantCharacterMessage[] = "%d行目: 整数定数「%s」の中に不正な文字が含まれています";
inline constexpr const char kHexSignMessage[] = "%d行目: 16進定数「%s」には符号はつけられません";
inline constexpr const char kDecimalCharacterMessage[] = "%d行目: 十進定数「%s」に不正な文字が含まれています";

// Labels: line number (and the label).
inline constexpr const char kBadLabelMessage[] = "%d行目: ラベルが異常です";
inline constexpr const char kDuplicateLabelMessage[] = "%d行目: ラベル %s はすでに他の行で使用されています";

// Instructions: line number, pattern.
inline constexpr const char kUnknownBytesMessage[] =
    "%d行目: %s は未知の命令です(GetInstBytes)\n　　　　または未定義のラベルを参照しています";
inline constexpr const char kMissingNbyteMessage[] =
    "%d行目: %s のバイト数が定義されてません\n　　　　命令定義でnbyteを正しく設定しているか確認してください";
inline constexpr const char kUnknownOpcodeMessage[] = "%d行目: %s は未知の命令です(GetInstOpcode)";
// Line number, pattern, the byte count.
inline constexpr const char kNegativeNbyteMessage[] =
    "%d行目: %s のバイト数 %d は不正です\n　　　　命令定義でnbyteを正しく設定しているか確認してください";
// Line number, pattern, the opcode.
inline constexpr const char kLargeOpcodeMessage[] =
    "%d行目: %s のopcode %X は大きすぎます\n　　　　opcodeは7FFF以下にしてください";

// Line number, the highest usable address.
inline constexpr const char kMemoryLimitMessage[] = "%d行目: メモリアドレスが使用可能上限 %d を超えました";
// Line number, address.
inline constexpr const char kDuplicateAddressMessage[] = "第 %d 行において、アドレス %X が重複して指定されています。";
// The program file's path.
inline constexpr const char kOpenProgramMessage[] = "アセンブリプログラムファイル %s を開けません";
