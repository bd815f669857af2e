/*
 * Switches the active character functions by copying one of four tables into text_functions.
 * set_text_encoding tries the locale first, then the code page, and falls back on the caller's
 * mode; in mode 3 it also turns the range text into lead_flags. The locale and the flag arrays are
 * shared by the whole process, so a switch changes how texts already in memory are read.
 * reset_text_encoding returns table, locale and flags to the start-up state.
 */
#include "engine/core/text_functions.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/text_modes.h"

TextFunctions text_functions = SINGLE_BYTE_TEXT;

namespace {

int current_mode = TEXT_SINGLE_BYTE;

// Indexed by TextMode, so the order must follow that enum.
const TextFunctions* const MODE_TABLES[] = {&SINGLE_BYTE_TEXT, &MULTIBYTE_TEXT, &WIDE_TEXT, &LEAD_TABLE_TEXT};

// Character classes and collation follow the locale; numbers never do.
bool apply_locale(const char* name) {
  // A refused name returns here, before any category has changed.
  if (std::setlocale(LC_CTYPE, name) == nullptr) return false;
  std::setlocale(LC_COLLATE, name);
  std::setlocale(LC_NUMERIC, "C");
  return true;
}

// One hexadecimal bound; saturates instead of overflowing.
bool read_hex(const char*& p, unsigned long& value) {
  while (*p == ' ' || *p == '\t') ++p;
  if (!std::isxdigit(static_cast<unsigned char>(*p))) return false;
  char* end = nullptr;
  value = std::strtoul(p, &end, 16);
  p = end;
  return true;
}

void flag_item(const std::string& item, unsigned char flags[256]) {
  const char* p = item.c_str();
  unsigned long first = 0, last = 0;
  if (!read_hex(p, first)) return;
  // A lone "81" is the range 81 to 81, and so is "81-" with nothing readable after the dash.
  last = first;
  if (*p == '-') {
    ++p;
    if (!read_hex(p, last)) last = first;
  }
  // Byte 0 ends every text: flagged, it would let a character run past the end.
  for (unsigned long b = first == 0 ? 1 : first; b <= last && b <= 255; ++b) flags[b] = 1;
}

}  // namespace

void parse_lead_byte_ranges(const char* ranges, unsigned char flags[256]) {
  std::memset(flags, 0, 256);
  if (ranges == nullptr) return;
  std::string rest = ranges;
  std::size_t start = 0;
  // For "81-9f,e0-fc" the items start at 0 and 6; start then becomes 12, past the size of 11, and
  // the loop ends.
  while (start <= rest.size()) {
    std::size_t comma = rest.find(',', start);
    if (comma == std::string::npos) comma = rest.size();
    flag_item(rest.substr(start, comma - start), flags);
    start = comma + 1;
  }
}

void set_text_encoding(const char* locale, unsigned code_page, int mode, const char* ranges) {
  if (locale != nullptr && apply_locale(locale)) {
    select_multibyte_code_page(code_page);
    mode = TEXT_MULTIBYTE;
  } else if (select_multibyte_code_page(code_page)) {
    mode = TEXT_MULTIBYTE;
  } else {
    error_reporter.warning("Code Page %u not supported", code_page);
  }
  // An unknown mode leaves the present table and mode in force.
  if (mode < 0 || mode > TEXT_LEAD_TABLE) return;
  text_functions = *MODE_TABLES[mode];
  current_mode = mode;
  if (mode == TEXT_LEAD_TABLE) parse_lead_byte_ranges(ranges, lead_flags);
}

void reset_text_encoding() {
  std::setlocale(LC_ALL, "C");
  text_functions = SINGLE_BYTE_TEXT;
  current_mode = TEXT_SINGLE_BYTE;
  std::memset(lead_flags, 0, sizeof lead_flags);
  std::memset(multibyte_lead_flags, 0, sizeof multibyte_lead_flags);
}

int text_encoding_mode() { return current_mode; }
