// The text reader on arbitrary text, driven by the text itself: the first
// byte picks the text mode, and every operation stays inside the text and
// ends at its end mark.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/text_functions.h"
#include "engine/core/text_reader.h"
#include "fuzz/fuzz_files.h"

namespace {

void check_inside(const TextReader& reader, const char* start) {
  const char* c = reader.cursor();
  if (c < start || c > start + reader.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzz::game_root();  // the warning about the missing code page answered without a box
  // No locale and no code page: the mode alone picks the functions.
  const int mode = data[0] & 3;
  if (mode != text_encoding_mode()) set_text_encoding("-", 0, mode, "0x81-0xFE");
  TextReader reader;
  reader.open_memory(data + 1, size - 1);
  const char* start = reader.cursor();
  char buffer[64];
  // Each round makes progress or meets the end, so the rounds are bounded.
  for (std::size_t round = 0; !reader.at_end() && round <= size; ++round) {
    const char* before = reader.cursor();
    switch (static_cast<unsigned char>(*before) % 7) {
      case 0:
        reader.next_line();
        break;
      case 1:
        reader.next_word(false);
        reader.next_word(true);
        break;
      case 2:
        reader.next_number();
        break;
      case 3:
        reader.read_line_text(buffer, sizeof buffer - 1);
        if (std::strlen(buffer) >= sizeof buffer) __builtin_trap();
        break;
      case 4:
        reader.read_text_block(buffer, sizeof buffer);
        break;
      case 5:
        reader.peek_char(true);
        break;
      default:
        reader.find("~");
        if (reader.cursor() == before) reader.next_line();
        break;
    }
    check_inside(reader, start);
  }
  return 0;
}
