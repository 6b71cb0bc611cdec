#pragma once
// Everything the tool prints goes through here: bytes from users' files made
// harmless for a terminal, and a failed write to stdout noticed and reported.
#include <cstdio>
#include <string>
#include <string_view>

// C0 control bytes other than TAB and LF, and DEL, as \xNN; everything else,
// Shift-JIS and UTF-8 included, unchanged.
std::string EscapeControlBytes(std::string_view text);

// Text for people: escaped, then written.
void PrintText(std::FILE* stream, std::string_view text);
// Text escaped already (JSON) or made by the tool alone: written as it is.
void PrintRaw(std::FILE* stream, std::string_view text);

// At exit: flushes stdout; if any write to it failed, says so once on stderr
// ("quillon-cli: write error: reason") and turns `exitCode` into a failure.
int FinishOutput(int exitCode);

// Before anything is written: a file-size limit must fail a write (EFBIG) rather
// than kill the process with its temporary file left behind.
void PrepareOutput();
