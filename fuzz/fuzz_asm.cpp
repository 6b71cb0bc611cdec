// Assembles arbitrary program text against a small fixed instruction set and checks
// the invariants of a successful assembly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "isa/instruction.h"
#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

namespace {

// Drops messages and answers yes, so that no input can make the fuzzer print or wait for a reply.
class SilentSink : public MessageSink {
 public:
  void ShowError(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return true; }
};

const char kInstructionSet[] =
    "LD AC (arg)\n\topcode 00010010\n\tnbyte 2\n\n"
    "LD AC arg\n\topcode 00010011\n\tnbyte 2\n\n"
    "ST &(label)\n\topcode 00010100\n\tnbyte 2\n\n"
    "JMP label\n\topcode 00100000\n\tnbyte 3\n\n"
    "CALL arg\n\topcode 00100001\n\tnbyte 3\n\n"
    "HALT\n\topcode 00000001\n\tnbyte 1\n\n"
    "NOP arg\n\topcode 00000010\n\tnbyte 1\n\n"
    "WIDE arg\n\topcode 00000111\n\tnbyte 9\n\n"
    "NOSIZE\n\topcode 00000011\n\n"
    "ZERO\n\topcode 00000100\n\tnbyte 0\n\n"
    "NEG\n\topcode 00000101\n\tnbyte -2\n\n"
    "BIG\n\topcode 1000000000000110\n\tnbyte 1\n";

// The members exist before the constructor body runs, so the context and the sink can be
// registered there, and both are in place before the instructions load.
struct Setup {
  Setup() {
    PublishMachineContext(machine, writtenAddresses);
    SetMessageSink(&sink);
    LoadInstructionsFromText(kInstructionSet);
  }
  CMachine machine;
  std::vector<int32_t> writtenAddresses;
  SilentSink sink;
  CAssembler assembler;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once and kept for all inputs, so the assembler enters each call with what the last one
  // left behind.
  static Setup setup;
  CAssembler& assembler = setup.assembler;
  int32_t assembled = 0;
  const int32_t passed = assembler.AssembleText(std::string(reinterpret_cast<const char*>(data), size), assembled);
  if (!passed) {
    // A failed pass must not report a finished program or leave row addresses behind.
    if (assembled != 0 || assembler.hasRowAddresses) __builtin_trap();
    return 0;
  }
  if (assembler.rowCount != static_cast<int32_t>(assembler.rows.size())) __builtin_trap();
  for (const ListingRow& row : assembler.rows) {
    // Addresses end at 511, or 0x1FF; a negative one passes here and skips the lookup below.
    if (row.address > 511) __builtin_trap();
    if (assembler.RowAddress(row.lineIndex) != row.address) __builtin_trap();
    if (assembled && row.address >= 0) {
      const AddressIndexEntry* entry = assembler.FindAddress(row.address);
      // Each addressed row must be the one the index finds, so two rows sharing an address fail
      // the check.
      if (!entry || entry->row != row.lineIndex) __builtin_trap();
    }
  }
  return 0;
}
