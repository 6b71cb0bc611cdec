#pragma once
// The fixed frame of the instruction-decoder file. Every line ends in CR LF.
#include <cstdint>
#include <string>
#include <string_view>

// Appends one line of the decoder file and its CR LF.
void AppendVhdlLine(std::string& out, std::string_view line);

// Library clauses, entity, start of the architecture, the decode process with its
// variables and the defaults loop; the process also watches MDR when `pipelined`.
void WriteDecodeHeader(std::string& out, int32_t pipelined);
// End of the `case IR` part, the copy of every variable to its output, end of process.
void WriteDecodeTrailer(std::string& out);
