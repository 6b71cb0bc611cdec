// The program as a Memory Initialization File: one line per byte the program
// defines, in source order, read again from the program with the last labels.
#include <functional>
#include <memory>
#include <string_view>

#include "assembler/assembler.h"
#include "assembler/assembler_messages.h"
#include "assembler/operand_parser.h"
#include "assembler/source_line.h"
#include "export/output_file.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

constexpr char kMifHeader[] =
    "DEPTH = 512;\t% Memory depth and width are required\t%\n"
    "WIDTH = 8;\t% Enter a decimal number\t%\n"
    "\n"
    "ADDRESS_RADIX = HEX;\t% Address and value radixes are optional\t%\n"
    "DATA_RADIX = HEX;\t% Enter BIN, DEC, HEX, or OCT; unless \t%\n"
    "\t\t\t% otherwise specified, radixes = HEX\t%\n"
    "\n"
    "-- Specify values for addresses, which can be single address or range\n"
    "\n"
    "CONTENT\n"
    "\tBEGIN\n";
constexpr char kMifEnd[] = "END;\n";


// The address is padded to at least three hex digits and the byte to two: address 10 with byte 5
// gives "00A : 05;".
std::string ByteLine(int32_t address, uint8_t byte) {
  return FormatText("\t%03X : %02X;\n", static_cast<unsigned>(address), byte);
}

// The first byte of a source line carries the line's instruction pattern.
std::string ByteLine(int32_t address, uint8_t byte, const std::string& pattern) {
  // Each doubled percent sign prints as one, so the pattern ends up between the % marks that
  // enclose a comment in this format.
  return FormatText("\t%03X : %02X;\t%% %s\t%%\n", static_cast<unsigned>(address), byte, pattern.c_str());
}

using MifWrite = std::function<void(std::string_view)>;
using MifReport = std::function<void(const std::string&)>;

// org moves the address; db and dw write their bytes, the first with the line's pattern.
void WriteDirective(Directive directive, const ParsedOperands& parsed, int32_t& address, const MifWrite& write) {
  switch (directive) {
    case Directive::Org:
      address = parsed.value;
      break;
    case Directive::Db:
      write(ByteLine(address, static_cast<uint8_t>(parsed.value), parsed.pattern));
      address = WrapAdd(address, 1);
      break;
    case Directive::Dw: {
      const uint32_t word = static_cast<uint32_t>(parsed.value) & 0xFFFF;
      write(ByteLine(address, static_cast<uint8_t>(word >> 8), parsed.pattern));
      write(ByteLine(WrapAdd(address, 1), static_cast<uint8_t>(word)));
      address = WrapAdd(address, 2);
      break;
    }
    case Directive::None:
      break;
  }
}

// What the instruction set says of a line's pattern: -1 and 0 when it names none.
struct InstructionBytes {
  int32_t opcode = -1;
  int32_t bytes = 0;  // -1: the instruction has no nbyte
};

// The opcode, then the operand bytes, most significant first. False after the
// message when the line names no instruction that has an opcode to write.
bool WriteInstruction(const ParsedOperands& parsed, InstructionBytes instruction, int32_t line, int32_t& address,
                      const MifWrite& write, const MifReport& report) {
  const std::string shownPattern = DecodeForDisplay(parsed.pattern);
  const int32_t opcode = instruction.opcode;
  if (opcode < 0) {
    report(FormatText(kUnknownOpcodeMessage, line, shownPattern.c_str()));
    return false;
  }
  if (opcode > kMaxOpcode) {
    report(FormatText(kLargeOpcodeMessage, line, shownPattern.c_str(), static_cast<unsigned>(opcode)));
    return false;
  }
  write(ByteLine(address, static_cast<uint8_t>(opcode), parsed.pattern));
  address = WrapAdd(address, 1);
  const int32_t bytes = instruction.bytes;
  if (bytes == 0) {
    report(FormatText(kUnknownBytesMessage, line, shownPattern.c_str()));
  } else if (bytes == -1) {
    report(FormatText(kMissingNbyteMessage, line, shownPattern.c_str()));
  }
  for (int32_t k = bytes - 1; k >= 1; --k) {
    write(ByteLine(address, ValueByte(parsed.value, k - 1)));
    address = WrapAdd(address, 1);
  }
  return true;
}

}  // namespace

// The header, the byte lines of every source line in order, the end; the file
// replaces its target only when it is whole.
int32_t CAssembler::WriteMif(const std::string& fileName, LineEnd lineEnd) {
  const MifReport report = [this](const std::string& text) {
    message = text;
    ShowErrorMessage(text);
  };
  OutputFile output;
  if (!output.Open(fileName)) return 0;
  const MifWrite write = [&output, lineEnd](std::string_view text) { output.Write(WithLineEnds(text, lineEnd)); };
  write(kMifHeader);

  // The reader of the last assembly, or the program file read again.
  std::unique_ptr<FileLineReader> reopened;
  LineReader* program = Source();
  if (!program) {
    reopened = std::make_unique<FileLineReader>(sourcePath);
    program = reopened.get();
  }
  if (!program->Rewind()) {
    report(FormatText(kOpenProgramMessage, DecodeForDisplay(program->Name()).c_str()));
    return 0;
  }
  struct Closer {
    LineReader* source;
    ~Closer() { source->Close(); }
  } closer{program};

  ReportContext context;
  context.report = pass == CodePass;
  context.lastMessage = &message;
  ParsedOperands parsed;
  int32_t address = 0;
  int32_t line = 0;
  std::string text;
  while (ReadSourceLine(*program, text)) {
    ++line;
    const SplitSourceLine split = SplitLine(text);
    if (split.text.empty()) continue;
    context.lineNumber = line;
    ParseOperands(CompactOperands(split.text), labels, context, parsed);
    const Directive directive = ClassifyDirective(parsed.pattern);
    if (directive != Directive::None) {
      WriteDirective(directive, parsed, address, write);
    } else if (!WriteInstruction(parsed, {GetInstOpcode(parsed.pattern), GetInstBytes(parsed.pattern)}, line, address,
                                 write, report)) {
      return 0;
    }
  }
  write(kMifEnd);
  return output.Commit();
}
