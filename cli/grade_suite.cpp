/*
 * Turns a JSON suite file into checked cases and refuses the whole file at the first thing it does
 * not accept. Control goes from the outside in: ReadGradeSuite parses the document, ReadCase takes
 * one case with its path and limits, and ReadExpectation takes the wanted end state with the help
 * of the small readers. Each level hands down a `where` text, so the SuiteError that Fail throws
 * already tells the place; ReadGradeSuite catches it and returns false with a message. Ranges are
 * checked here because the later comparison indexes memory with these addresses unchecked.
 */
#include "grade_suite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "text/ascii.h"

namespace {

using nlohmann::json;

// The bad suite, as the message names it.
struct SuiteError {
  std::string text;
};

// Never returns, and callers lean on that: after a failed type check the next line already uses
// the value as that type, and the switch in ReadCase has cases that end in Fail without a break.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw SuiteError{where + ": " + what}; }

// Memory held back while a suite is read. When an allocation fails it is let go
// and the failure thrown, so that the document built so far can be taken apart:
// the JSON library's destructor allocates as it goes.
class MemoryReserve {
 public:
  // The handler and `active_` are set before the block is allocated, since even a nothrow new runs
  // the new-handler when memory is short, and Release follows `active_`. If that happens the block
  // stays null and the previous handler is already back.
  MemoryReserve() : previous_(std::set_new_handler(&Release)) {
    active_ = this;
    block_ = new (std::nothrow) char[kBytes];
  }
  ~MemoryReserve() {
    std::set_new_handler(previous_);
    delete[] block_;
    active_ = nullptr;
  }
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

 private:
  static constexpr size_t kBytes = 16u << 20;

  // operator new calls its handler repeatedly until memory is found or the handler throws. Putting
  // the previous handler back first means the block is given up only once; allocations made during
  // unwinding then use the freed memory and do not come here again.
  static void Release() {
    MemoryReserve* const reserve = active_;
    std::set_new_handler(reserve->previous_);
    delete[] reserve->block_;
    // The destructor still runs during unwinding and must not free the block a second time.
    reserve->block_ = nullptr;
    throw std::bad_alloc();
  }

  // A new-handler takes no arguments, so it finds the reserve through this pointer. Only one
  // reserve may exist at a time.
  static inline MemoryReserve* active_ = nullptr;
  std::new_handler previous_;
  char* block_ = nullptr;
};

// Text for a message as a JSON string, so quotes and control characters show as escapes. Bytes
// that are not UTF-8, which a path can hold, are replaced; with the default setting dump would
// throw on them.
std::string Quoted(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

int64_t ReadInteger(const json& value, const std::string& where, int64_t min, int64_t max) {
  if (!value.is_number_integer()) Fail(where, "not an integer");
  // JSON integers above INT64_MAX are held as unsigned and would turn negative in a plain
  // conversion. They count as INT64_MAX instead: 18446744073709551615 passes as a clock limit but
  // is still refused where the maximum is 31.
  const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                             ? INT64_MAX
                             : value.get<int64_t>();
  if (number < min || number > max) Fail(where, std::to_string(number) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
  return number;
}

void RejectUnknownFields(const json& object, std::initializer_list<const char*> known, const std::string& where) {
  for (const auto& item : object.items()) {
    // A named copy: clang 14 cannot capture a structured binding.
    const std::string& key = item.key();
    if (std::none_of(known.begin(), known.end(), [&key](const char* name) { return key == name; })) {
      Fail(where, "unknown field " + Quoted(key));
    }
  }
}

// Appends one byte per pair of digits: "1F" gives 1 * 16 + 15 = 31. On false, `bytes` may already
// hold the pairs before the bad one. Empty text is accepted and adds nothing, so callers that need
// a byte must check for that.
bool ReadHexDigits(const std::string& text, std::vector<uint8_t>& bytes) {
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char c = text[k];
      const int digit = HexDigitValue(c);
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    bytes.push_back(static_cast<uint8_t>(value));
  }
  return true;
}

constexpr int32_t kMemoryBytes = 512;

void ReadMemory(const json& value, const std::string& where, Expectation& expect) {
  // A string stands for the whole memory and becomes one block at address 0. An object maps start
  // addresses to blocks of any length that fits.
  if (value.is_string()) {
    ExpectedBytes whole;
    if (!ReadHexDigits(value.get<std::string>(), whole.bytes) || whole.bytes.size() != kMemoryBytes) {
      Fail(where, "not 1024 hexadecimal digits");
    }
    expect.memory.push_back(std::move(whole));
    return;
  }
  if (!value.is_object()) Fail(where, "neither a string of 1024 hexadecimal digits nor an object");
  for (const auto& [key, bytes] : value.items()) {
    const std::string field = where + "." + key;
    std::vector<uint8_t> address;
    // ReadHexDigits wants whole pairs, so an odd key gets a leading zero: "1F0" becomes "01F0",
    // the bytes 1 and 240, and the address 1 * 256 + 240 = 496.
    std::string padded = key.size() % 2 != 0 ? "0" + key : key;
    if (key.empty() || key.size() > 4 || !ReadHexDigits(padded, address)) Fail(field, "the start address is not hexadecimal");
    ExpectedBytes block;
    for (uint8_t byte : address) block.address = block.address * 256 + byte;
    if (!bytes.is_string() || !ReadHexDigits(bytes.get<std::string>(), block.bytes) || block.bytes.empty()) {
      Fail(field, "not a string of hexadecimal bytes");
    }
    // The end may equal 512 but not pass it: two bytes at 1FE give 510 + 2 and fit, three do not.
    // With at most four digits in the key the sum cannot overflow for want of a range check on the
    // address.
    if (block.address + static_cast<int32_t>(block.bytes.size()) > kMemoryBytes) Fail(field, "runs past the end of memory (1FF)");
    expect.memory.push_back(std::move(block));
  }
  // The object yields its keys in text order, where "1F0" comes before "20". Sorting by number
  // gives the order that the differences are reported in.
  std::sort(expect.memory.begin(), expect.memory.end(),
            [](const ExpectedBytes& a, const ExpectedBytes& b) { return a.address < b.address; });
}

void ReadNamedValues(const json& value, const std::string& where, const std::vector<std::string>& names,
                     const char* what, int64_t min, int64_t max, std::map<std::string, int64_t>& out) {
  if (!value.is_object()) Fail(where, "not an object");
  for (const auto& [key, number] : value.items()) {
    // A misspelt name must fail here, because the comparison walks the reported names and would
    // pass over an unknown one in silence.
    if (std::find(names.begin(), names.end(), key) == names.end()) Fail(where, std::string("unknown ") + what + " " + Quoted(key));
    out[key] = ReadInteger(number, where + "." + key, min, max);
  }
}

// Fields that are absent stay unset and are not compared later, so an empty object expects
// nothing. `contains` comes before each lookup because operator[] on a const json object requires
// the key to exist.
Expectation ReadExpectation(const json& value, const std::string& where) {
  Expectation expect;
  if (!value.is_object()) Fail(where, "not an object");
  RejectUnknownFields(value, {"status", "clocks", "registers", "flags", "memory"}, where);
  if (value.contains("status")) {
    const json& status = value["status"];
    if (status.is_string() && status.get<std::string>() == "limit") {
      expect.statusLimit = true;
    } else if (status.is_number_integer()) {
      expect.status = static_cast<int32_t>(ReadInteger(status, where + ".status", 0, 31));
    } else {
      Fail(where + ".status", "neither a status code nor \"limit\"");
    }
  }
  if (value.contains("clocks")) {
    const json& clocks = value["clocks"];
    const std::string field = where + ".clocks";
    if (clocks.is_object()) {
      RejectUnknownFields(clocks, {"min", "max"}, field);
      if (clocks.contains("min")) expect.minClocks = ReadInteger(clocks["min"], field + ".min", 0, INT64_MAX);
      if (clocks.contains("max")) expect.maxClocks = ReadInteger(clocks["max"], field + ".max", 0, INT64_MAX);
      // Equal bounds are allowed and ask for one exact count. Either bound may also stand alone.
      if (expect.minClocks && expect.maxClocks && *expect.minClocks > *expect.maxClocks) {
        Fail(field, "min " + std::to_string(*expect.minClocks) + " is above max " + std::to_string(*expect.maxClocks) +
                        ", so no run can pass");
      }
    } else {
      expect.clocks = ReadInteger(clocks, field, 0, INT64_MAX);
    }
  }
  if (value.contains("registers")) {
    ReadNamedValues(value["registers"], where + ".registers", ReportedRegisters(), "register", INT32_MIN, INT32_MAX,
                    expect.registers);
  }
  if (value.contains("flags")) ReadNamedValues(value["flags"], where + ".flags", ReportedFlags(), "flag", 0, 1, expect.flags);
  if (value.contains("memory")) ReadMemory(value["memory"], where + ".memory", expect);
  return expect;
}

// `number` counts from 1 and names the case until its own name is known; after that messages read
// like: case 2 ("add").expect.clocks. `fileField` is both the field that must be present and the
// only file field accepted.
GradeCase ReadCase(const json& value, size_t number, const std::filesystem::path& folder, const char* fileField,
                   int64_t defaultMaxClocks) {
  std::string where = "case " + std::to_string(number);
  if (!value.is_object()) Fail(where, "not an object");
  GradeCase entry;
  if (!value.contains("name")) Fail(where, "missing field \"name\"");
  if (!value["name"].is_string()) Fail(where + ".name", "not a string");
  entry.name = value["name"].get<std::string>();
  if (entry.name.find('\0') != std::string::npos) Fail(where + ".name", "holds a NUL character");
  where += " (" + Quoted(entry.name) + ")";
  RejectUnknownFields(value, {"name", fileField, "max_clocks", "on_range_error", "expect"}, where);
  if (!value.contains(fileField)) Fail(where, std::string("missing field \"") + fileField + "\"");
  const json& file = value[fileField];
  if (!file.is_string()) Fail(where + "." + fileField, "not a string");
  // File system calls take the path as a C string and would stop at the NUL, opening another file
  // than the one named.
  if (file.get<std::string>().find('\0') != std::string::npos) Fail(where + "." + fileField, "holds a NUL character");
  // An absolute path in the suite replaces the folder; a relative one is joined to it.
  const std::filesystem::path path = folder / file.get<std::string>();
  std::error_code ignored;
  // Links are followed, so a link to a regular file is accepted. A status that cannot be
  // determined ends in the default case, since the error code form does not throw.
  switch (std::filesystem::status(path, ignored).type()) {
    case std::filesystem::file_type::regular:
      break;
    case std::filesystem::file_type::directory:
      Fail(where + "." + fileField, Quoted(path.string()) + " is a folder, not a file");
    case std::filesystem::file_type::fifo:
      Fail(where + "." + fileField, Quoted(path.string()) + " is a FIFO, not a file");
    case std::filesystem::file_type::not_found:
      Fail(where + "." + fileField, "no file " + Quoted(path.string()));
    default:
      Fail(where + "." + fileField, Quoted(path.string()) + " is not a regular file");
  }
  entry.file = path.string();
  entry.maxClocks = value.contains("max_clocks") ? ReadInteger(value["max_clocks"], where + ".max_clocks", 1, INT64_MAX)
                                                 : defaultMaxClocks;
  if (value.contains("on_range_error")) {
    const json& answer = value["on_range_error"];
    if (!answer.is_string() || (answer.get<std::string>() != "stop" && answer.get<std::string>() != "skip")) {
      Fail(where + ".on_range_error", "neither \"stop\" nor \"skip\"");
    }
    entry.stopOnRangeError = answer.get<std::string>() == "stop";
  }
  if (value.contains("expect")) entry.expect = ReadExpectation(value["expect"], where + ".expect");
  return entry;
}

}  // namespace

// One list serves both sides: the names a suite may use and the order in which the comparison
// reports them. A register added here becomes acceptable in suites at once, so the run's report
// must carry it too.
const std::vector<std::string>& ReportedRegisters() {
  static const std::vector<std::string> names = {"IR", "PC", "MAR", "MDR", "MDRH", "AC", "B", "WA", "X"};
  return names;
}

const std::vector<std::string>& ReportedFlags() {
  static const std::vector<std::string> names = {"C", "Z", "S", "H"};
  return names;
}

bool ReadGradeSuite(const std::string& path, const char* fileField, int64_t defaultMaxClocks, GradeSuite& suite,
                    std::string& error) {
  std::error_code ignored;
  // Tested first because on some platforms a folder opens as a stream without error and fails only
  // on reading, which would look like broken JSON.
  if (std::filesystem::is_directory(path, ignored)) {
    error = path + ": is a folder, not a suite file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  try {
    // Declared before the document so that it is destroyed after it; the reserve must last for as
    // long as JSON values may need taking apart.
    const MemoryReserve reserve;
    json document;
    try {
      document = json::parse(in);
    } catch (const json::parse_error& failure) {
      // The parser's own report says where the text stops being JSON.
      const std::string what = failure.what();
      // The exception text starts with the library's own tag in brackets, which is spelt
      // parse_error with an underscore. The search therefore finds the readable part after it.
      const size_t start = what.find("parse error");
      error = path + ": not JSON: " + (start == std::string::npos ? what : what.substr(start));
      return false;
    }
    if (!document.is_object()) Fail(path, "not a JSON object with \"cases\"");
    if (!document.contains("cases")) Fail(path, "missing field \"cases\"");
    RejectUnknownFields(document, {"cases"}, path);
    const json& cases = document["cases"];
    if (!cases.is_array() || cases.empty()) Fail(path + ": cases", "not a list of cases");
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Earlier contents are replaced only once the outer shape is right. If a later case fails, the
    // cases before it remain in `suite`, so it is meaningful only when true is returned.
    suite.cases.clear();
    suite.cases.reserve(cases.size());
    // Results are reported by name, so each must be a case of its own.
    std::unordered_map<std::string, size_t> numberOfName;
    for (size_t i = 0; i < cases.size(); ++i) {
      GradeCase entry = ReadCase(cases[i], i + 1, folder, fileField, defaultMaxClocks);
      // emplace keeps the first entry and returns it: if cases 1 and 3 are both "add", `earlier`
      // still holds 1 and the message for case 3 can point to it.
      const auto [earlier, added] = numberOfName.emplace(entry.name, i + 1);
      if (!added) {
        Fail("case " + std::to_string(i + 1) + " (" + Quoted(entry.name) + ")",
             "the name of case " + std::to_string(earlier->second) + " again");
      }
      suite.cases.push_back(std::move(entry));
    }
  } catch (const SuiteError& failure) {
    error = failure.text;
    // Failures about the document already start with the path, while those about a case start with
    // its number.
    if (!error.starts_with(path)) error = path + ": " + error;
    return false;
  } catch (const std::bad_alloc&) {
    // Drops the cases read so far before the message below needs memory of its own.
    suite.cases = {};
    error = path + ": too large to read in the memory there is";
    return false;
  }
  return true;
}
