#pragma once
// Breakpoints across a new assembly of an edited program: a breakpoint stays on
// a line whose text is unchanged and is dropped from the others. Lines keep
// their order through an edit, so the two listings are aligned first; a marked
// line the alignment leaves unpaired (a moved block) goes to the nearest free
// line with its text.
#include <cstdint>
#include <string>
#include <vector>

class CAssembler;

struct ListingLine {
  int32_t row = 0;
  std::string text;  // label and source as the listing shows them
  bool breakpoint = false;
};

// The rows that can take a breakpoint (those with bytes), in row order, unmarked.
std::vector<ListingLine> BreakpointLines(const CAssembler& assembler);

// The rows of `after` that take over the breakpoints marked in `before`, in
// ascending order; each row takes at most one.
std::vector<int32_t> CarryBreakpoints(const std::vector<ListingLine>& before, const std::vector<ListingLine>& after);
