#pragma once
// POSIX-style options: "-o FILE", "-oFILE", "--name VALUE", "--name=VALUE",
// flags, and "--" before operands that begin with "-". Options and operands
// may come in any order; of an option given twice the last value counts,
// except that repeatable options keep every value.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

struct OptionSpec {
  const char* name;  // long name without "--"
  char shortName = 0;
  bool takesValue = false;
};

class ParsedOptions {
 public:
  bool Has(const std::string& name) const { return values_.count(name) > 0; }
  // The last value given, or `fallback` when the option is absent.
  std::string Value(const std::string& name, const std::string& fallback = {}) const;
  std::vector<std::string> Values(const std::string& name) const;

  std::vector<std::string> operands;

 private:
  friend bool ParseOptions(std::span<const std::string>, std::span<const OptionSpec>, ParsedOptions&, std::string&);
  std::map<std::string, std::vector<std::string>> values_;
};

// Fills `parsed`; on an unknown option or a missing value sets `error` and returns false.
bool ParseOptions(std::span<const std::string> args, std::span<const OptionSpec> known, ParsedOptions& parsed,
                  std::string& error);

// Decimal, or hexadecimal after "$" or "0x"; the whole text must be the number.
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t& value);
// As ParseUnsigned, with an optional leading "-" or "+".
bool ParseSigned(const std::string& text, int64_t min, int64_t max, int64_t& value);
