/*
 * Turns a status code into its status-line text by searching a small constant table, so the order
 * of the rows carries no meaning.
 */
#include "engine/run_status.h"

namespace {

struct StatusText {
  RunStatus status;
  std::string_view text;
};

constexpr StatusText kStatusTexts[] = {
    {RunStatus::Stopped, " ユーザにより強制中断しました."},
    {RunStatus::Halted, " H=1により停止しました."},
    {RunStatus::AlreadyHalted, " H=1により停止しています."},
    {RunStatus::Stepped, " ステップ実行しました."},
    {RunStatus::Breakpoint, " ブレークポイントで中断しました."},
    {RunStatus::Running, " 実行中..."},
    {RunStatus::Reset, " リセットしました."},
    {RunStatus::StepFailed, " ステップ実行が失敗しました."},
};

}  // namespace

std::string_view RunStatusText(RunStatus status) {
  for (const StatusText& entry : kStatusTexts) {
    if (entry.status == status) return entry.text;
  }
  // A code without a row, such as 7, gets an empty view.
  return {};
}
