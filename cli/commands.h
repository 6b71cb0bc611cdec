#pragma once
// The subcommands; each takes the arguments after its name and returns the exit code.
#include <span>
#include <string>

int CheckCommand(std::span<const std::string> args);
int AsmCommand(std::span<const std::string> args);
int RunCommand(std::span<const std::string> args);
int MifCommand(std::span<const std::string> args);
int VhdlCommand(std::span<const std::string> args);
int CsvCommand(std::span<const std::string> args);
int BenchCommand(std::span<const std::string> args);
int LintCommand(std::span<const std::string> args);
int GradeCommand(std::span<const std::string> args);
