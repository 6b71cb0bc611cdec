#pragma once
// The fixed frame of the instruction-decoder file. Every line ends in CR LF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Appends one line of the decoder file and its CR LF.
void AppendVhdlLine(std::string& out, std::string_view line);

// Library clauses, entity, start of the architecture, the decode process with its
// variables and the defaults loop; the process also watches MDR when `pipelined`.
void WriteDecodeHeader(std::string& out, int32_t pipelined);
// End of the `case IR` part, the copy of every variable to its output, end of process.
void WriteDecodeTrailer(std::string& out);

// One per-stage output of the decoder as the frame declares it: its port name,
// its element type in package P and its value when no micro-operation sets it.
struct DecoderOutput {
  std::string name;      // "PC_SRC"
  std::string type;      // "SOURCE_TYPE_ARRAY"
  std::string byDefault;  // "reg_MDRW"
};

// Every per-stage output in port order (CS_NEXT2, which has no stage, is not one).
const std::vector<DecoderOutput>& DecoderOutputs();

// True for a per-stage output, whose variable is `v` followed by its name.
bool IsDecoderOutput(std::string_view name);
