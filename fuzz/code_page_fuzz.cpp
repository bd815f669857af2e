// RESOURCE\CODEPAGE.RES from arbitrary bytes, and the lead-byte ranges: the
// text functions the file selects step through any text without reading past
// its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/code_page_file.h"
#include "engine/core/text_functions.h"
#include "fuzz/fuzz_files.h"

namespace {

// Walks a text with the chosen functions; a step that does not move on, or
// that passes the terminator, is a fault.
void walk(const std::vector<char>& text) {
  const char* end = text.data() + text.size();
  std::size_t steps = 0;
  for (const char* p = text.data(); text_functions.char_at(p) != 0; ++steps) {
    const char* next = text_functions.next(p);
    if (next <= p || next >= end || steps > text.size()) __builtin_trap();
    p = next;
  }
  if (text_functions.char_count(text.data()) != steps) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("RESOURCE/CODEPAGE.RES", data, size);
  // The bytes as ranges text, and as a text to walk (with a wide terminator).
  const std::string ranges(reinterpret_cast<const char*>(data), size);
  unsigned char flags[256] = {};
  parse_lead_byte_ranges(ranges.c_str(), flags);
  std::vector<char> text(data, data + size);
  text.insert(text.end(), 4, '\0');

  apply_code_page_file(CODE_PAGE_FILE);
  walk(text);
  reset_text_encoding();
  return 0;
}
