#pragma once
// The subcommands, in the order quillon-cli --help lists them.
#include "command_support.h"

extern const Subcommand kCheckCommand;
extern const Subcommand kAsmCommand;
extern const Subcommand kRunCommand;
extern const Subcommand kMifCommand;
extern const Subcommand kVhdlCommand;
extern const Subcommand kCsvCommand;
extern const Subcommand kBenchCommand;
extern const Subcommand kLintCommand;
extern const Subcommand kGradeCommand;
extern const Subcommand kLspCommand;
