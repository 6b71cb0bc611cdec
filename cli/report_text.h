#pragma once
// Text for grading reports that a whole class's files feed: names shown the same
// way in every report, XML that every reader takes, and messages of bounded size.
#include <cstddef>
#include <string>
#include <string_view>

// A file or case name as the JSON and JUnit reports hold it: users' bytes decoded
// for display, so that a name that is not UTF-8 reads the same in every report.
std::string ReportName(std::string_view bytes);

// The same for a line of text output: every control character escaped as \xNN,
// line breaks and TABs included, so that no name can start a line of its own.
std::string ShownName(std::string_view bytes);

// Text for an XML 1.0 attribute or element. Characters XML cannot hold (C0
// controls other than TAB, LF and CR; U+FFFE, U+FFFF; surrogates) and bytes that
// are not UTF-8 become visible escapes: \x01, \uFFFE, \uD800, \xFF.
std::string XmlEscaped(std::string_view text);

// The longest start of `text` of at most `limit` bytes that ends where a UTF-8
// character ends.
size_t CharacterBoundary(std::string_view text, size_t limit);

// At most `limit` bytes: when longer (or when `leftOutAlready` bytes were dropped
// before), cut on a character boundary and ended by a note of how many bytes
// were left out.
std::string BoundedText(std::string text, size_t limit, size_t leftOutAlready);
