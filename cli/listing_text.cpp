/*
 * Lays out the assembler's rows as a plain text table. ListingText builds the cells of all lines
 * first, then measures the columns, then pads, because a width is known only after the last row.
 * Widths are counted in terminal columns and not in bytes, since headings and source text may be
 * Japanese.
 */
#include "listing_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "assembler/assembler.h"
#include "machine/messages.h"
#include "terminal_output.h"
#include "text/display_text.h"

namespace {

// Terminal columns of UTF-8 text: East Asian wide characters take two.
size_t DisplayWidth(const std::string& text) {
  size_t width = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the sequence. Below, the mask keeps its payload bits and
    // each further byte adds six: E5 91 BD becomes 5, then 151, then 547D (hex), which is "命" and
    // takes two columns.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = lead;
    if (length > 1) {
      code = lead & (0x3Fu >> (length - 1));
      for (size_t k = 1; k < length && i + k < text.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
      }
    }
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x20000;
    width += wide ? 2 : 1;
    i += length;
  }
  return width;
}

// The listing keeps "&" doubled for a control that draws "&&" as one "&".
std::string Undoubled(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // Skips the second of a pair, so "&&" gives "&" and "&&&" gives "&&"; a single "&" stays.
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
  }
  return out;
}

using Cells = std::array<std::string, 4>;

}  // namespace

std::string ListingText(const CAssembler& assembler) {
  std::vector<Cells> lines;
  // The header is an ordinary line here, so its cells count towards the widths too.
  lines.push_back({"Addr", "命令", "ラベル", "アセンブリコード"});
  for (const ListingRow& row : assembler.rows) {
    Cells cells;
    // A row with a negative address leaves the cell empty.
    if (row.address >= 0) cells[0] = FormatText(" %03X", static_cast<unsigned>(row.address));
    cells[1] = " " + row.codeText;
    // Escaped before measuring, so that the columns line up as printed.
    if (!row.label.empty()) cells[2] = EscapeControlBytes(DecodeForDisplay(row.label)) + ":";
    cells[3] = EscapeControlBytes(DecodeForDisplay(Undoubled(row.sourceText)));
    lines.push_back(cells);
  }
  // Three widths for four cells: the last column is not padded.
  std::array<size_t, 3> widths{};
  for (const Cells& cells : lines) {
    for (size_t c = 0; c < widths.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
  }
  std::string out;
  for (const Cells& cells : lines) {
    std::string line;
    for (size_t c = 0; c < widths.size(); ++c) {
      // Two blanks separate the columns. In a label column 6 wide, "L1:" takes 3 and gets 6 - 3 +
      // 2 = 5 blanks.
      line += cells[c] + std::string(widths[c] - DisplayWidth(cells[c]) + 2, ' ');
    }
    line += cells[3];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}
