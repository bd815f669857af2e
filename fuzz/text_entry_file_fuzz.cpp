// Text-entry files from arbitrary bytes: at most the entry limit is kept and
// every text lies inside the loaded text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/effects/text_entry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextEntryFile file;
  file.parse(std::string(reinterpret_cast<const char*>(data), size));
  if (file.count() < 0 || file.count() > TextEntryFile::MAX_ENTRIES) __builtin_trap();
  volatile char sink = 0;
  for (std::int32_t i = 1; i <= file.count(); ++i) {
    const TextEntryFile::Entry* e = file.entry(i);
    for (int t = 0; t < (e->two_texts != 0 ? 2 : 1); ++t)
      for (std::int16_t k = 0; k < e->length[t]; ++k) sink = static_cast<char>(sink ^ e->text[t][k]);
    if (file.find(("[" + std::to_string(e->id) + "]").c_str()) == 0) __builtin_trap();
  }
  return 0;
}
