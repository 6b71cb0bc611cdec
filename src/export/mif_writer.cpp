// The program as a Memory Initialization File: one line per byte the program
// defines, in source order, read again from the program with the last labels.
#include <memory>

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


std::string ByteLine(int32_t address, uint8_t byte) {
  return FormatText("\t%03X : %02X;\n", static_cast<unsigned>(address), byte);
}

// The first byte of a source line carries the line's instruction pattern.
std::string ByteLine(int32_t address, uint8_t byte, const std::string& pattern) {
  return FormatText("\t%03X : %02X;\t%% %s\t%%\n", static_cast<unsigned>(address), byte, pattern.c_str());
}

}  // namespace

int32_t CAssembler::WriteMif(const std::string& fileName, LineEnd lineEnd) {
  const auto report = [this](const std::string& text) {
    message = text;
    ShowErrorMessage(text);
  };
  COutputFile output;
  if (!output.Open(fileName)) return 0;
  const auto write = [&output, lineEnd](std::string_view text) { output.Write(WithLineEnds(text, lineEnd)); };
  write(kMifHeader);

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
    const std::string shownPattern = DecodeForDisplay(parsed.pattern);
    switch (ClassifyDirective(parsed.pattern)) {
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
      case Directive::None: {
        const int32_t opcode = GetInstOpcode(parsed.pattern);
        if (opcode < 0) {
          report(FormatText(kUnknownOpcodeMessage, line, shownPattern.c_str()));
          return 0;
        }
        if (opcode > kMaxOpcode) {
          report(FormatText(kLargeOpcodeMessage, line, shownPattern.c_str(), static_cast<unsigned>(opcode)));
          return 0;
        }
        write(ByteLine(address, static_cast<uint8_t>(opcode), parsed.pattern));
        address = WrapAdd(address, 1);
        const int32_t bytes = GetInstBytes(parsed.pattern);
        if (bytes == 0) {
          report(FormatText(kUnknownBytesMessage, line, shownPattern.c_str()));
        } else if (bytes == -1) {
          report(FormatText(kMissingNbyteMessage, line, shownPattern.c_str()));
        }
        // Operand bytes follow the opcode, most significant first.
        for (int32_t k = bytes - 1; k >= 1; --k) {
          write(ByteLine(address, ValueByte(parsed.value, k - 1)));
          address = WrapAdd(address, 1);
        }
        break;
      }
    }
  }
  write(kMifEnd);
  return output.Commit();
}
