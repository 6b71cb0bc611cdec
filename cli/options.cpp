/*
 * Splits a command line into options and operands and reads numbers from option texts.
 * ParseOptions looks each option up in the caller's table and files its value under the long name,
 * whichever form was typed; the accessors of ParsedOptions then read by that name. ParseSigned
 * handles the sign and leaves prefix and digits to ParseUnsigned.
 */
#include "options.h"

#include <algorithm>

#include "text/ascii.h"

std::string ParsedOptions::Value(const std::string& name, const std::string& fallback) const {
  const auto found = values_.find(name);
  // An option given with an empty value, as in "--name=", returns that empty text and not the
  // fallback.
  return found == values_.end() || found->second.empty() ? fallback : found->second.back();
}

std::vector<std::string> ParsedOptions::Values(const std::string& name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? std::vector<std::string>{} : found->second;
}

namespace {

// The result points into the caller's table, so it is valid as long as that table is.
const OptionSpec* FindLong(std::span<const OptionSpec> known, const std::string& name) {
  const auto found = std::find_if(known.begin(), known.end(), [&](const OptionSpec& s) { return name == s.name; });
  return found == known.end() ? nullptr : &*found;
}

const OptionSpec* FindShort(std::span<const OptionSpec> known, char name) {
  const auto found = std::find_if(known.begin(), known.end(), [&](const OptionSpec& s) { return s.shortName == name; });
  return found == known.end() ? nullptr : &*found;
}

int DigitValue(char c, int base) {
  const int digit = HexDigitValue(c);
  // A hex digit too large for the base is refused: "A" is 10 and therefore no decimal digit.
  return digit < base ? digit : -1;
}

}  // namespace

bool ParseOptions(std::span<const std::string> args, std::span<const OptionSpec> known, ParsedOptions& parsed,
                  std::string& error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is an operand. Something like "-5" is taken for an option unless "--" came before
    // it.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionSpec* option = nullptr;
    std::string shown;
    std::string value;
    bool hasValue = false;
    if (arg[1] == '-') {
      // Only the first "=" separates, so "--name=a=b" has the value "a=b".
      const size_t equals = arg.find('=');
      const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      option = FindLong(known, name);
      shown = "--" + name;
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
        hasValue = true;
      }
    } else {
      option = FindShort(known, arg[1]);
      shown = arg.substr(0, 2);
      // The rest of the argument is the value: "-ofile" gives "file". Flags cannot be bundled,
      // since "-ab" means flag a with the value "b" and is refused below.
      if (arg.size() > 2) {
        value = arg.substr(2);
        hasValue = true;
      }
    }
    if (option == nullptr) {
      error = "unknown option '" + shown + "'";
      return false;
    }
    if (!option->takesValue && hasValue) {
      error = "option '" + shown + "' takes no value";
      return false;
    }
    if (option->takesValue && !hasValue) {
      if (i + 1 >= args.size()) {
        error = "option '" + shown + "' needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, even if it begins with "-", and is not
      // parsed again.
      value = args[++i];
    }
    // A flag stores an empty text, which is what makes Has find it.
    parsed.values_[option->name].push_back(value);
  }
  return true;
}

bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t& value) {
  size_t start = 0;
  int base = 10;
  if (text.starts_with("$")) {
    start = 1;
    base = 16;
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    start = 2;
    base = 16;
  }
  // An empty text, or a prefix without digits such as "$" or "0x", is no number. `value` is left
  // alone on failure.
  if (start >= text.size()) return false;
  uint64_t result = 0;
  for (size_t i = start; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return false;
    const auto d = static_cast<uint64_t>(digit);
    if (result > (max - d) / static_cast<uint64_t>(base)) return false;
    result = result * static_cast<uint64_t>(base) + d;
  }
  value = result;
  return true;
}

bool ParseSigned(const std::string& text, int64_t min, int64_t max, int64_t& value) {
  const bool negative = text.starts_with("-");
  const std::string digits = negative || text.starts_with("+") ? text.substr(1) : text;
  uint64_t magnitude = 0;
  // The size of `min` without negating it directly, which would overflow for the smallest int64_t:
  // -128 gives 127 + 1 = 128.
  const uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  // With a `min` of 0 or more any leading "-" is refused, even "-0".
  if ((negative && min >= 0) || !ParseUnsigned(digits, limit, magnitude)) return false;
  if (!negative) {
    value = static_cast<int64_t>(magnitude);
  } else {
    // Subtracts 1 before the cast and again after it, so that a magnitude of 2^63 never has to fit
    // in int64_t; 128 gives -127 - 1 = -128.
    value = magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1;
  }
  // Catches a number below a positive `min`, such as 0 where 1 is the least; `value` has been
  // written by then.
  return value >= min;
}
