#pragma once
// The checks the export commands make before writing, shared by the GUI and the CLI.
#include <cstdint>
#include <string>

class CAssembler;

// The names the export commands offer each time they run.
inline constexpr char kDefaultMifFileName[] = "kvt3.mif";
inline constexpr char kDefaultDecoderFileName[] = "inst_decode.vhd";
inline constexpr char kDefaultMemoryCsvFileName[] = "MemData.csv";
inline constexpr char kDefaultTestbenchFileName[] = "tb_inst_decode.vhd";

// Refuses an empty name, then writes the last assembled program as a MIF file.
int32_t ExportMifFile(CAssembler& assembler, const std::string& fileName);

// Refuses an empty name, and a used-only decoder while no program has been assembled
// without error (`assembled` clear); then writes the decoder.
int32_t ExportInstDecodeFile(const std::string& fileName, int32_t pipelined, int32_t usedOnly, int32_t assembled);

// The same checks, then writes the testbench for the decoder of those options.
int32_t ExportTestbenchFile(const std::string& fileName, int32_t pipelined, int32_t usedOnly, int32_t assembled);
