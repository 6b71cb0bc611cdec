#pragma once
// The profile of a run, as text after the run's report or as JSON data.
#include <string>

class CAssembler;
struct RunProfile;

std::string ProfileText(const RunProfile& profile, const CAssembler& assembler);
// One JSON object: clocks, instructions (with the runs of each stage), lines.
std::string ProfileJson(const RunProfile& profile, const CAssembler& assembler);
