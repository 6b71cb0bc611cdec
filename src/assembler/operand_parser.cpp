/*
 * Turns compacted instruction text into a pattern in which operands with a known value are
 * replaced by class words, plus one number. ParseOperands cuts the text at spaces outside quotes
 * and passes each word to ClassifyWord, which appends to the common pattern and may overwrite the
 * common value. ClassifyDirective then looks only at the start of a pattern.
 */
#include "assembler/operand_parser.h"

#include "assembler/source_line.h"

namespace {

// One side of a word: a label's address, else a constant; false for a name.
bool ValueOfPart(std::string_view part, const LabelTable& labels, const ReportContext& context, int32_t& value,
                 bool& isLabel) {
  // Labels are tried first, so a label wins over a constant spelled the same. isLabel is set but
  // not cleared here, so one label side makes a whole sum a label.
  if (labels.Lookup(part, value)) {
    isLabel = true;
    return true;
  }
  value = ParseConstant(part, context);
  return value != kNotANumber;
}

// Classifies one word, appending its decorated class word to `pattern`.
void ClassifyWord(std::string_view word, const LabelTable& labels, const ReportContext& context,
                  std::string& pattern, int32_t& value) {
  char prefix = 0;
  if (!word.empty() && (word[0] == '&' || word[0] == '*')) {
    prefix = word[0];
    word.remove_prefix(1);
  }
  int level = 0;
  // The double form is tested first because "((x))" passes the single test as well.
  if (word.size() >= 4 && word.starts_with("((") && word.ends_with("))")) {
    level = 2;
    word = word.substr(2, word.size() - 4);
  } else if (word.size() >= 2 && word.starts_with("(") && word.ends_with(")")) {
    level = 1;
    word = word.substr(1, word.size() - 2);
  }

  std::string_view classWord = word;
  if (!word.empty() && word.front() == '\'' && word.back() == '\'') {
    classWord = "arg";
    // The byte is sign-extended, so 0xE9 gives -23. Quotes with nothing between them give 0.
    value = word.size() < 3 ? 0 : static_cast<int8_t>(static_cast<unsigned char>(word[1]));
  } else {
    // Only the first sign splits the word: "A-B+1" is tried as "A" and "B+1".
    const size_t sign = word.find_first_of("+-");
    if (sign == std::string_view::npos) {
      bool isLabel = false;
      int32_t wordValue = 0;
      if (ValueOfPart(word, labels, context, wordValue, isLabel)) {
        classWord = isLabel ? "label" : "arg";
        value = wordValue;
      }
    } else {
      bool isLabel = false;
      int32_t left = 0;
      int32_t right = 0;
      const bool leftKnown = ValueOfPart(word.substr(0, sign), labels, context, left, isLabel);
      const bool rightKnown = ValueOfPart(word.substr(sign + 1), labels, context, right, isLabel);
      // If either side is unknown, the word goes into the pattern as written and `value` keeps
      // what an earlier word set.
      if (leftKnown && rightKnown) {
        classWord = isLabel ? "label" : "arg";
        value = word[sign] == '+' ? WrapAdd(left, right) : WrapSub(left, right);
      }
    }
  }

  if (prefix) pattern.push_back(prefix);
  pattern.append(level == 2 ? "((" : level == 1 ? "(" : "");
  pattern.append(classWord);
  pattern.append(level == 2 ? "))" : level == 1 ? ")" : "");
}

// Only the pattern side is folded to lower case, so lowerWord must already be lower case. The
// space is required: "DB arg" matches "db", while "db" alone and "dbx arg" do not.
bool HasDirectiveWord(std::string_view pattern, std::string_view lowerWord) {
  if (pattern.size() <= lowerWord.size() || pattern[lowerWord.size()] != ' ') return false;
  for (size_t i = 0; i < lowerWord.size(); ++i) {
    const char c = pattern[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != lowerWord[i]) return false;
  }
  return true;
}

}  // namespace

void ParseOperands(std::string_view compacted, const LabelTable& labels, const ReportContext& context,
                   ParsedOperands& result) {
  result.pattern.clear();
  result.value = 0;
  if (compacted.empty()) return;
  size_t wordStart = 0;
  char quote = 0;
  // The extra step past the end acts as a space, so the last word is classified by the same
  // branch, even when its quote was not closed.
  for (size_t i = 0; i <= compacted.size(); ++i) {
    const bool atEnd = i == compacted.size();
    const char c = atEnd ? ' ' : compacted[i];
    if (quote && !atEnd) {
      if (c == quote) quote = 0;
      continue;
    }
    if (IsQuote(c)) {
      quote = c;
    } else if (c == ' ') {
      if (wordStart > 0) result.pattern.push_back(' ');
      ClassifyWord(compacted.substr(wordStart, i - wordStart), labels, context, result.pattern, result.value);
      wordStart = i + 1;
    }
  }
}

Directive ClassifyDirective(std::string_view pattern) {
  if (HasDirectiveWord(pattern, "org")) return Directive::Org;
  if (HasDirectiveWord(pattern, "db")) return Directive::Db;
  if (HasDirectiveWord(pattern, "dw")) return Directive::Dw;
  return Directive::None;
}
