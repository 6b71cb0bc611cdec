/*
 * Scans a program line byte by byte and hands out its parts. SplitLine and SkipLabel find the
 * start of the text by the same rules, the first returning views of all parts and the second the
 * rest of the line for DisplaySourceText. CompactOperands prepares instruction text for
 * classification, leaving quoted stretches as they are.
 */
#include "assembler/source_line.h"

SplitSourceLine SplitLine(std::string_view line) {
  SplitSourceLine result;
  size_t textStart = SkipBlanks(line, 0);
  size_t textEnd = line.size();
  char quote = 0;
  for (size_t i = textStart; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == '#') {
      // The scan stops here, so a colon inside the comment cannot make a label.
      result.hasComment = true;
      result.comment = line.substr(i);
      textEnd = i;
      break;
    } else if (c == ':') {
      // A further colon outside quotes replaces the label: "A: B: NOP" ends with label "B" and
      // text "NOP".
      result.hasLabel = true;
      result.label = TrimTrailingBlanks(line.substr(textStart, i - textStart));
      textStart = SkipBlanks(line, i + 1);
      i = textStart - 1;  // the loop's increment resumes at the new text start
    }
  }
  result.text = TrimTrailingBlanks(line.substr(textStart, textEnd - textStart));
  result.ok = !(result.hasLabel && result.label.empty());
  return result;
}

std::string_view SkipLabel(std::string_view line) {
  size_t start = SkipBlanks(line, 0);
  char quote = 0;
  // Has to keep SplitLine's quote, '#' and ':' rules, or the displayed text would start elsewhere
  // than the parsed text.
  for (size_t i = start; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (IsQuote(c)) {
      quote = c;
    } else if (c == '#') {
      break;
    } else if (c == ':') {
      start = SkipBlanks(line, i + 1);
      i = start - 1;
    }
  }
  return line.substr(start);
}

std::string ExpandTabs(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  size_t column = 0;
  for (const char c : text) {
    if (c == '\t') {
      // At column 3 a tab adds 5 spaces, at column 0 a full 8.
      result.append(8 - column, ' ');
      column = 0;
    } else {
      result.push_back(c);
      column = (column + 1) % 8;
    }
  }
  return result;
}

std::string CompactOperands(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsQuote(c)) {
      // Without a closing quote the quoted stretch runs to the end of the text.
      const size_t close = text.find(c, i + 1);
      const size_t end = close == std::string_view::npos ? text.size() : close + 1;
      result.append(text.substr(i, end - i));
      i = end;
    } else if (IsBlank(c) || c == ',') {
      while (i < text.size() && (IsBlank(text[i]) || text[i] == ',')) ++i;
      // "LD  AC, 5 " becomes "LD AC 5"; a run at the start would still leave one space.
      if (i < text.size()) result.push_back(' ');
    } else {
      result.push_back(c);
      ++i;
    }
  }
  return result;
}

std::string DisplaySourceText(std::string_view line) {
  // The label goes before the tabs are expanded, so columns count from the start of the text.
  const std::string expanded = ExpandTabs(SkipLabel(line));
  std::string result;
  result.reserve(expanded.size());
  for (const char c : expanded) {
    result.push_back(c);
    if (c == '&') result.push_back('&');
  }
  return result;
}
