#pragma once
// The fixed texts of the three export dialogs, in one place. UTF-8.

namespace export_text {

inline constexpr const char* kCancel = "ｷｬﾝｾﾙ";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kFileNameLabel = "出力ファイル名:";

// The MIF file.
inline constexpr const char* kMifCaption = "VHDL: メモリデータ";

// The instruction decoder.
inline constexpr const char* kDecoderCaption = "VHDL: 命令デコード";
inline constexpr const char* kPipelinedBox = "制御信号をパイプライン化する";
inline constexpr const char* kUsedOnlyBox = "プログラムで使用する命令のみデコード";
// Our own: the testbench for that decoder.
inline constexpr const char* kTestbenchCaption = "VHDL: テストベンチ";

// The memory CSV.
inline constexpr const char* kMemorySaveCaption = "メモリデータ書き出し";
inline constexpr const char* kFirstColumnLabel = "CSV形式第1列";
inline constexpr const char* kSecondColumnLabel = "CSV形式第2列";
inline constexpr const char* kStartAddressLabel = "開始アドレス";
inline constexpr const char* kCountLabel = "データ数";
inline constexpr const char* kWriteButton = "書き出し";
// Our own: a numeric box holds something that is not a decimal integer.
inline constexpr const char* kNotAnInteger = "10進数の整数を入力してください";

}  // namespace export_text
