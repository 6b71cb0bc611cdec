#pragma once
// The assembler: three passes over a program turn it into bytes in the machine's
// memory, one listing row per source line, the row addresses and the address index
// that holds the breakpoints.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assembler/address_index.h"
#include "assembler/label_table.h"
#include "text/line_reader.h"
#include "text/line_ends.h"

class CInstruction;
struct ParsedOperands;

struct ListingRow {
  int32_t lineIndex = 0;   // line number - 1
  int32_t address = -1;    // first byte written, -1 for a line without bytes
  std::string codeText;    // bytes as "%02X" separated by single spaces
  std::string label;       // bytes as written, empty without label
  std::string sourceText;  // display form: label skipped, tabs expanded, '&' doubled (bytes)
};

enum AssemblerPass : int32_t { LabelPass = 0, AddressPass = 1, CodePass = 2 };

class CAssembler {
 public:
  CAssembler() = default;
  CAssembler(const CAssembler&) = delete;
  CAssembler& operator=(const CAssembler&) = delete;

  // Assembles the program file into the published machine's memory. `assembled` is the
  // caller's flag: 0 at once, then the result of the address check. Returns 1 when all
  // three passes succeeded (the listing is to be refilled), 0 when one failed.
  int32_t Assemble(const std::string& path, int32_t& assembled);
  // Same, from program bytes in memory; there is no source path.
  int32_t AssembleText(const std::string& bytes, int32_t& assembled);
  int32_t AssembleFrom(std::unique_ptr<LineReader> source, int32_t& assembled);

  void Clear();
  int32_t CollectLabels();
  int32_t AssignAddresses();
  int32_t GenerateCode();
  void CheckAddresses();

  // nbyte of the pattern's definition, 0 when there is none.
  int32_t GetInstBytes(const std::string& pattern);
  // Opcode of the pattern's definition, -1 when there is none.
  int32_t GetInstOpcode(const std::string& pattern);
  // The program as a memory image file: 1 or 0. Defined by the export library
  // (export/mif_writer.cpp), where the other writers are.
  int32_t WriteMif(const std::string& fileName, LineEnd lineEnd = kPlatformLineEnd);
  // Index entry of a start address, nullptr when none (also when there is no index).
  AddressIndexEntry* FindAddress(int32_t address) const { return index.Find(address); }

  // Address of a listing row, -1 without bytes, out of range or without a table.
  int32_t RowAddress(int32_t row) const;
  // The source the passes read; it can be read again from the top (Rewind).
  LineReader* Source() const { return source_.get(); }

  std::string sourcePath;
  std::string message;  // last error message formatted (UTF-8)
  uint8_t* memory = nullptr;
  CInstruction* instructions = nullptr;
  LabelTable labels;
  std::vector<ListingRow> rows;  // in file order: rows[i].lineIndex == i
  int32_t rowCount = 0;
  int32_t lineNumber = 0;
  AddressIndex index;
  std::vector<int32_t> rowAddresses;  // one per row once the address check ran
  int32_t hasRowAddresses = 0;
  int32_t addressesOk = 0;
  int32_t pass = LabelPass;

 private:
  bool OpenSource();
  void Report(const std::string& text);
  // Reports nbyte problems of an instruction; false when the assembly must stop.
  bool CheckInstBytes(const ParsedOperands& parsed, int32_t bytes, bool stopAtMissing);
  bool CheckMemoryLimit(int32_t address);

  std::unique_ptr<LineReader> source_;
};
