#pragma once
// Taking one program line apart: label, instruction text and comment, the display
// form of the line, and the compaction of the instruction text. Only ASCII blanks,
// commas, quotes, '#' and ':' have a meaning; every other byte is carried as is.
#include <string>
#include <string_view>

#include "text/ascii.h"
#include "text/line_reader.h"

struct SplitSourceLine {
  bool ok = true;  // false only when a label is present and empty
  bool hasLabel = false;
  bool hasComment = false;
  std::string_view label;
  std::string_view text;
  std::string_view comment;  // from '#' to the end, '#' included
};

inline bool IsQuote(char c) { return c == '\'' || c == '"'; }

// The next line of the program, without its line end; false at the end, when
// nothing was read.
inline bool ReadSourceLine(LineReader& source, std::string& line) { return source.ReadLine(line); }

// The views refer into `line`, which must outlive the result.
SplitSourceLine SplitLine(std::string_view line);
// The line from its first non-blank byte, or from the first non-blank byte after the
// label's colon; the comment stays.
std::string_view SkipLabel(std::string_view line);
// Tabs to spaces up to the next multiple of 8 byte columns.
std::string ExpandTabs(std::string_view text);
// Every run of blanks and commas outside quotes becomes one space; a run at the end goes.
std::string CompactOperands(std::string_view text);
// The listing's source column: SkipLabel, ExpandTabs, then every '&' doubled for the
// list control, which draws "&&" as one '&'.
std::string DisplaySourceText(std::string_view line);
