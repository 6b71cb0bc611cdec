// The command line's option and number reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "machine_report.h"
#include "options.h"

namespace {

// The third field says whether an option takes a value and is false when left out. The 0 for
// breakpoint only fills the short-letter slot, as json has no short form either.
constexpr OptionSpec kSpecs[] = {{"help", 'h'}, {"output", 'o', true}, {"breakpoint", 0, true}, {"json"}};

// The output value is attached to its letter, while breakpoint takes one value from the next
// argument and one after '='. The bare "--" ends the options, so "--c" becomes an operand.
TEST(Options, TakesEveryFormInAnyOrder) {
  const std::vector<std::string> args = {"a.ops", "-oout.mif", "--breakpoint", "5", "--json",
                                         "b.asm", "--breakpoint=0x10", "--", "--c"};
  ParsedOptions parsed;
  std::string error;
  ASSERT_TRUE(ParseOptions(args, kSpecs, parsed, error)) << error;
  EXPECT_EQ(parsed.operands, (std::vector<std::string>{"a.ops", "b.asm", "--c"}));
  EXPECT_EQ(parsed.Value("output"), "out.mif");
  // A repeated option keeps each value in order and as written: 0x10 stays text here.
  EXPECT_EQ(parsed.Values("breakpoint"), (std::vector<std::string>{"5", "0x10"}));
  EXPECT_TRUE(parsed.Has("json"));
  EXPECT_FALSE(parsed.Has("help"));
  EXPECT_EQ(parsed.Value("help", "none"), "none");
}

TEST(Options, LastValueCountsAndAValueMayLookLikeAnOption) {
  // An option that needs a value takes the next argument whatever it looks like, so "-" does not
  // end up among the operands.
  const std::vector<std::string> args = {"-o", "first", "--output", "-"};
  ParsedOptions parsed;
  std::string error;
  ASSERT_TRUE(ParseOptions(args, kSpecs, parsed, error));
  EXPECT_EQ(parsed.Value("output"), "-");
  EXPECT_TRUE(parsed.operands.empty());
}

TEST(Options, RefusesWhatItDoesNotKnow) {
  // The message names the option as it was typed, '-o' and not '--output'. In "-hv" the v counts
  // as a value given to h, not as a second option.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--colour"}, "unknown option '--colour'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--json=yes"}, "option '--json' takes no value"},
      {{"-hv"}, "option '-h' takes no value"},
      {{"a", "-o"}, "option '-o' needs a value"},
  };
  for (const auto& [args, message] : cases) {
    ParsedOptions parsed;
    std::string error;
    EXPECT_FALSE(ParseOptions(args, kSpecs, parsed, error)) << args[0];
    EXPECT_EQ(error, message);
  }
}

struct NumberCase {
  const char* text;
  bool ok;
  uint64_t value;
};

TEST(Numbers, UnsignedInDecimalOrHexadecimal) {
  // The limit 511 is itself allowed: 0x1FF passes, while 512 and 0x200, the same number, fail. A
  // prefix without digits is no number.
  const NumberCase cases[] = {
      {"0", true, 0},       {"511", true, 511},  {"0x1C0", true, 448}, {"$1ff", true, 511}, {"0X10", true, 16},
      {"512", false, 0},    {"", false, 0},      {"$", false, 0},      {"0x", false, 0},    {"12a", false, 0},
      {"-1", false, 0},     {" 5", false, 0},    {"0x200", false, 0},  {"1e3", false, 0},
  };
  for (const NumberCase& c : cases) {
    // The 99 is compared only after a success, so the test says nothing about what a refused text
    // leaves in value.
    uint64_t value = 99;
    EXPECT_EQ(ParseUnsigned(c.text, 511, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(Numbers, UnsignedStopsAtTheLimitWithoutOverflow) {
  uint64_t value = 0;
  const uint64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_TRUE(ParseUnsigned("9223372036854775807", max, value));
  EXPECT_EQ(value, max);
  EXPECT_FALSE(ParseUnsigned("9223372036854775808", max, value));
  // The limit is the type's own maximum here, so a sum that wrapped round would pass a plain
  // comparison; the overflow must be noticed while digits are added.
  EXPECT_FALSE(ParseUnsigned("0xFFFFFFFFFFFFFFFFF", std::numeric_limits<uint64_t>::max(), value));
}

TEST(Numbers, SignedTakesASign) {
  // The magnitude 2147483648 is one more than INT32_MAX and fits only with the minus sign.
  const std::vector<std::pair<const char*, int64_t>> good = {{"-1", -1}, {"+7", 7}, {"-0", 0}, {"-0x10", -16},
                                                               {"-2147483648", -2147483648LL}};
  for (const auto& [text, expected] : good) {
    int64_t value = 0;
    EXPECT_TRUE(ParseSigned(text, INT32_MIN, INT32_MAX, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  int64_t value = 0;
  EXPECT_FALSE(ParseSigned("-2147483649", INT32_MIN, INT32_MAX, value));
  EXPECT_FALSE(ParseSigned("2147483648", INT32_MIN, INT32_MAX, value));
  EXPECT_FALSE(ParseSigned("--1", INT32_MIN, INT32_MAX, value));
  EXPECT_FALSE(ParseSigned("-", INT32_MIN, INT32_MAX, value));
}

}  // namespace
