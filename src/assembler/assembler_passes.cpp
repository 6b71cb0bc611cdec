// The three passes over the program: labels, addresses, code.
#include "assembler/assembler.h"
#include "assembler/assembler_messages.h"
#include "assembler/operand_parser.h"
#include "assembler/source_line.h"
#include "machine/messages.h"
#include "text/display_text.h"

namespace {

// Closes the source however a pass ends.
class SourceCloser {
 public:
  explicit SourceCloser(LineReader* source) : source_(source) {}
  SourceCloser(const SourceCloser&) = delete;
  SourceCloser& operator=(const SourceCloser&) = delete;
  ~SourceCloser() {
    if (source_) source_->Close();
  }

 private:
  LineReader* source_;
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Builds the listing's byte column: 0x0A added to "3F" gives "3F 0A", with no space before the
// first byte.
void AppendHexByte(std::string& text, uint8_t byte) {
  if (!text.empty()) text.push_back(' ');
  text.push_back(kHexDigits[byte >> 4]);
  text.push_back(kHexDigits[byte & 0xF]);
}


}  // namespace

// Enters every label's name before any operand is parsed, so that a line may refer to a label
// further down. Addresses follow in AssignAddresses. The first bad or duplicate label ends the
// pass with 0.
int32_t CAssembler::CollectLabels() {
  pass = LabelPass;
  if (!OpenSource()) return 0;
  // Made only after the source opened, so each return below closes it, and the next pass can open
  // it again.
  SourceCloser closer(source_.get());
  lineNumber = 0;
  std::string line;
  while (ReadSourceLine(*source_, line)) {
    ++lineNumber;
    const SplitSourceLine split = SplitLine(line);
    if (!split.ok) {
      Report(FormatText(kBadLabelMessage, lineNumber));
      return 0;
    }
    if (split.hasLabel && !labels.Add(split.label)) {
      Report(FormatText(kDuplicateLabelMessage, lineNumber, DecodeForDisplay(split.label).c_str()));
      return 0;
    }
  }
  return 1;
}

// Walks the program a second time only to size each line, and stores the running address in the
// labels. Nothing is written to memory or to the listing. The context's report flag stays false,
// so operand errors are silent here; GenerateCode parses the same lines again with reporting on.
int32_t CAssembler::AssignAddresses() {
  pass = AddressPass;
  if (!OpenSource()) return 0;
  SourceCloser closer(source_.get());
  int32_t address = 0;
  lineNumber = 0;
  std::string line;
  ParsedOperands parsed;
  ReportContext context;
  while (ReadSourceLine(*source_, line)) {
    ++lineNumber;
    const SplitSourceLine split = SplitLine(line);
    // Before the line counts, so a label on an org line keeps the address before it.
    if (split.hasLabel) {
      if (LabelEntry* entry = labels.Find(split.label)) entry->address = address;
    }
    // A line with only a label takes no space, so its label shares the address of the next line
    // that has bytes.
    if (split.text.empty()) continue;
    context.lineNumber = lineNumber;
    ParseOperands(CompactOperands(split.text), labels, context, parsed);
    switch (ClassifyDirective(parsed.pattern)) {
      case Directive::Org:
        address = parsed.value;
        break;
      case Directive::Db:
        address = WrapAdd(address, 1);
        break;
      case Directive::Dw:
        address = WrapAdd(address, 2);
        break;
      case Directive::None: {
        const int32_t bytes = GetInstBytes(parsed.pattern);
        if (!CheckInstBytes(parsed, bytes, true)) return 0;
        // With address 0x10 and an instruction of 3 bytes, a label on the next line gets 0x13.
        address = WrapAdd(address, bytes);
        break;
      }
    }
  }
  return 1;
}

// Walks the program once more, now that the labels have addresses, and fills memory and the
// listing rows. Its address must advance for each kind of line exactly as in AssignAddresses, or
// labels would point beside their code. After a failure the bytes and rows produced so far remain,
// while rowCount is set only on success.
int32_t CAssembler::GenerateCode() {
  pass = CodePass;
  if (!OpenSource()) return 0;
  SourceCloser closer(source_.get());
  int32_t address = 0;
  lineNumber = 0;
  int32_t rowIndex = 0;
  std::string line;
  ParsedOperands parsed;
  ReportContext context;
  context.report = true;
  context.lastMessage = &message;
  while (ReadSourceLine(*source_, line)) {
    // Every source line gets a row, blank ones included, which keeps rows[i].lineIndex equal to i.
    // The address stays -1 unless the line produces bytes, as with an org line.
    rows.push_back(ListingRow{rowIndex, -1, std::string(), std::string(), DisplaySourceText(line)});
    ListingRow& row = rows.back();
    const SplitSourceLine split = SplitLine(line);
    if (split.hasLabel) row.label.assign(split.label);
    ++rowIndex;
    lineNumber = rowIndex;
    if (split.text.empty()) continue;
    context.lineNumber = lineNumber;
    ParseOperands(CompactOperands(split.text), labels, context, parsed);

    switch (ClassifyDirective(parsed.pattern)) {
      case Directive::Org:
        address = parsed.value;
        break;
      case Directive::Db: {
        row.address = address;
        // Keeps the low eight bits: 300 (0x12C) is stored as 2C, -1 as FF.
        const uint8_t byte = static_cast<uint8_t>(parsed.value);
        AppendHexByte(row.codeText, byte);
        // The check comes before the write because an org line sets the address straight from its
        // operand.
        if (!CheckMemoryLimit(address)) return 0;
        memory[address] = byte;
        address += 1;
        break;
      }
      case Directive::Dw: {
        row.address = address;
        // The high byte goes to the lower address: 0x1234 at address 0x20 puts 12 at 0x20 and 34
        // at 0x21.
        const uint8_t high = static_cast<uint8_t>(static_cast<uint32_t>(parsed.value) >> 8);
        const uint8_t low = static_cast<uint8_t>(parsed.value);
        AppendHexByte(row.codeText, high);
        AppendHexByte(row.codeText, low);
        // Both bytes must fit before either is written.
        if (!CheckMemoryLimit(address) || !CheckMemoryLimit(address + 1)) return 0;
        memory[address] = high;
        memory[address + 1] = low;
        address += 2;
        break;
      }
      case Directive::None: {
        row.address = address;
        const int32_t opcode = GetInstOpcode(parsed.pattern);
        if (opcode < 0) {
          Report(FormatText(kUnknownOpcodeMessage, lineNumber, DecodeForDisplay(parsed.pattern).c_str()));
          return 0;
        }
        if (opcode > kMaxOpcode) {
          Report(FormatText(kLargeOpcodeMessage, lineNumber, DecodeForDisplay(parsed.pattern).c_str(),
                            static_cast<unsigned>(opcode)));
          return 0;
        }
        if (!CheckMemoryLimit(address)) return 0;
        memory[address] = static_cast<uint8_t>(opcode);
        AppendHexByte(row.codeText, static_cast<uint8_t>(opcode));
        address += 1;
        const int32_t bytes = GetInstBytes(parsed.pattern);
        if (!CheckInstBytes(parsed, bytes, false)) return 0;
        // Operand bytes follow the opcode, most significant first.
        for (int32_t k = bytes - 1; k >= 1; --k) {
          if (!CheckMemoryLimit(address)) return 0;
          const uint8_t byte = ValueByte(parsed.value, k - 1);
          memory[address] = byte;
          AppendHexByte(row.codeText, byte);
          address += 1;
        }
        break;
      }
    }
  }
  rowCount = rowIndex;
  return 1;
}
