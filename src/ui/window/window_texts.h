#pragma once
// The main window's own fixed texts, in one place. UTF-8.

namespace window_text {

inline constexpr const char* kCaption = "Quillon";
inline constexpr const char* kNotLoaded = " (未読込)";
// After a file name whose file changed on disk since it was read.
inline constexpr const char* kChangedOnDisk = " (変更あり)";
// A dropped file that is neither an instruction file nor a program; one name a line.
inline constexpr const char* kDropRefused =
    "命令定義ファイル (*.ops) またはアセンブリプログラム (*.asm) ではないため開けません:\n%1";
// A program named alone on the command line whose folder holds no single instruction file.
inline constexpr const char* kOpenInstructionsFirst = "先に命令定義ファイル (*.ops) を開いてください";
// An instruction file named on the command line that does not exist.
inline constexpr const char* kInstructionFileMissing = "命令定義ファイル %1 を開けません";

// The status line after the commands that step by stage or go back.
inline constexpr const char* kStageSteppedStatus = " 1ステージ実行しました.";
inline constexpr const char* kInstructionBackStatus = " 1命令戻りました.";
inline constexpr const char* kStageBackStatus = " 1ステージ戻りました.";

// Menu 130.
inline constexpr const char* kFileMenu = "ファイル(&F)";
inline constexpr const char* kOpenInstructionsItem = "命令定義ファイルを開く ...";
inline constexpr const char* kOpenProgramItem = "アセンブリプログラムを開く...";
inline constexpr const char* kReloadItem = "再読み込み";
inline constexpr const char* kExportMemoryItem = "メモリデータ書き出し ...";
inline constexpr const char* kExitItem = "終了(&X)";
inline constexpr const char* kWindowMenu = "ウィンドウ(&W)";
inline constexpr const char* kMemoryDataItem = "メモリデータ(&M)";
inline constexpr const char* kLedItem = "LED表示(&L)";
inline constexpr const char* kMatrixItem = "マトリクスLED表示(&D)";
inline constexpr const char* kMicroprogramItem = "マイクロプログラム(&P)";
inline constexpr const char* kDataPathItem = "データパス(&A)";
inline constexpr const char* kRunMenu = "実行(&R)";
// The run menu's items, each with an access key.
inline constexpr const char* kStepMenuItem = "ステップ実行(&S)";
inline constexpr const char* kStepStageMenuItem = "1ステージ実行(&T)";
inline constexpr const char* kBackInstructionMenuItem = "1命令戻る(&B)";
inline constexpr const char* kBackStageMenuItem = "1ステージ戻る(&K)";
inline constexpr const char* kRunItem = "実行(&R)";
inline constexpr const char* kStopItem = "中断(&A)";
inline constexpr const char* kResetItem = "リセット(&E)";
inline constexpr const char* kRunSpeedMenu = "実行速度(&V)";
inline constexpr const char* kVhdlMenu = "VHDL(&V)";
inline constexpr const char* kVhdlDecoderItem = "inst_decode生成(&D)";
inline constexpr const char* kVhdlTestbenchItem = "テストベンチ生成(&T)";
inline constexpr const char* kMifItem = "MIFファイル生成(&M)";
inline constexpr const char* kHelpMenu = "ヘルプ(&H)";
inline constexpr const char* kAboutItem = "バージョン情報(&I)";

// Tooltips of the six image buttons.
inline constexpr const char* kOpenInstructionsTip = "命令定義ファイルを開く";
inline constexpr const char* kOpenProgramTip = "アセンブリプログラムを開く";
// Tips are separate from the menu texts and differ from them: this one is shorter than kStepItem,
// so a change to one does not reach the other.
inline constexpr const char* kStepTip = "ステップ";
inline constexpr const char* kResetTip = "リセット";
inline constexpr const char* kStopTip = "中断";
inline constexpr const char* kRunTip = "実行";

// Open-file dialog filters.
inline constexpr const char* kInstructionFilter = "命令定義ファイル (*.ops)|*.ops|すべてのファイル (*.*)|*.*||";
// Pairs of description and pattern, split by | and closed by ||. QFileDialog expects another form,
// with entries split by ;;, so the text can't go to it unconverted.
inline constexpr const char* kProgramFilter =
    "アセンブリプログラムファイル (*.asm)|*.asm|すべてのファイル (*.*)|*.*||";

// About box.
inline constexpr const char* kAboutCaption = "Quillonのバージョン情報";
inline constexpr const char* kAboutName = "Quillon";
inline constexpr const char* kAboutVersion = "KVT-3 Simulator Version 2.20240104";

}  // namespace window_text
