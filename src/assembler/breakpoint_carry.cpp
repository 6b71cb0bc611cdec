#include "assembler/breakpoint_carry.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "assembler/assembler.h"

namespace {

// Beyond this many cells the alignment is skipped and every line goes by
// nearness alone; a 512-byte machine's programs stay far below it.
constexpr size_t kMaxAlignmentCells = size_t{1} << 22;

// pairs[i] is the index in `after` that line i of `before` is aligned with, -1
// for none: a longest common subsequence of the texts.
std::vector<int32_t> Align(const std::vector<ListingLine>& before, const std::vector<ListingLine>& after) {
  const size_t n = before.size();
  const size_t m = after.size();
  std::vector<int32_t> pairs(n, -1);
  if (n == 0 || m == 0 || (n + 1) * (m + 1) > kMaxAlignmentCells) return pairs;
  // lengths[i][j]: the longest common subsequence of before[i..] and after[j..].
  std::vector<uint32_t> lengths((n + 1) * (m + 1), 0);
  const auto at = [m](size_t i, size_t j) { return i * (m + 1) + j; };
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      lengths[at(i, j)] = before[i].text == after[j].text
                              ? lengths[at(i + 1, j + 1)] + 1
                              : std::max(lengths[at(i + 1, j)], lengths[at(i, j + 1)]);
    }
  }
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (before[i].text == after[j].text) {
      pairs[i++] = static_cast<int32_t>(j++);
    } else if (lengths[at(i + 1, j)] >= lengths[at(i, j + 1)]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

}  // namespace

std::vector<ListingLine> BreakpointLines(const CAssembler& assembler) {
  std::vector<ListingLine> lines;
  for (const ListingRow& row : assembler.rows) {
    if (assembler.RowAddress(row.lineIndex) == -1) continue;
    std::string text = row.label;
    // A line cannot hold a line end, so label and source cannot run together.
    text += '\n';
    text += row.sourceText;
    lines.push_back({row.lineIndex, std::move(text), false});
  }
  return lines;
}

std::vector<int32_t> CarryBreakpoints(const std::vector<ListingLine>& before, const std::vector<ListingLine>& after) {
  const std::vector<int32_t> pairs = Align(before, after);
  std::vector<bool> taken(after.size(), false);
  std::vector<int32_t> rows;
  std::vector<size_t> unpaired;
  for (size_t i = 0; i < before.size(); ++i) {
    if (!before[i].breakpoint) continue;
    if (pairs[i] >= 0) {
      taken[static_cast<size_t>(pairs[i])] = true;
      rows.push_back(after[static_cast<size_t>(pairs[i])].row);
    } else {
      unpaired.push_back(i);
    }
  }
  // The rest by nearness, the closest pair of all first.
  std::vector<std::tuple<int32_t, size_t, size_t>> candidates;  // distance, before, after
  for (const size_t i : unpaired) {
    for (size_t j = 0; j < after.size(); ++j) {
      if (!taken[j] && after[j].text == before[i].text) {
        candidates.emplace_back(std::abs(after[j].row - before[i].row), i, j);
      }
    }
  }
  std::sort(candidates.begin(), candidates.end());
  std::vector<bool> placed(before.size(), false);
  for (const auto& [distance, i, j] : candidates) {
    if (placed[i] || taken[j]) continue;
    placed[i] = true;
    taken[j] = true;
    rows.push_back(after[j].row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}
