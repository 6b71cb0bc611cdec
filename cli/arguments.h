#pragma once
// The command line as UTF-8 words, whatever the system's code page: on Windows
// the program's own arguments are read in UTF-16 and converted, so that a file
// name in any script reaches the file functions intact.
#include <string>
#include <vector>

// The arguments after the program name.
std::vector<std::string> CommandLineArguments(int argc, char* argv[]);
