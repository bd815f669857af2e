// HELP.RES from arbitrary bytes: every entry read has a key of at most 8
// characters, a title of at most 60, a text that ends inside the text buffer
// with the length it records; the runs lie within the entries and every
// topic key is found again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/error_reporter.h"
#include "engine/ui/help_text.h"
#include "platform/window/message_box.h"

namespace {
platform::BoxAnswer no_box(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(&no_box);  // the warnings of a file cut short
  std::vector<char> block(data, data + size);
  HelpText help;
  help.parse_bytes(block.data(), block.size(), "HELP.RES");
  const auto n = static_cast<std::int32_t>(help.entries.size());
  if (help.entry_count() != n) __builtin_trap();
  if (help.first_topic < 0 || help.end_topic > n || help.first_area < 0 || help.end_area > n)
    __builtin_trap();
  const char* buffer_begin = help.text_buffer.data();
  const char* buffer_end = buffer_begin + help.text_buffer.size();
  for (const HelpEntry& e : help.entries) {
    if (std::strlen(e.key) > 8 || std::strlen(e.title) > 60) __builtin_trap();
    if (e.text < buffer_begin || e.text >= buffer_end) __builtin_trap();
    const void* end = std::memchr(e.text, 0, static_cast<std::size_t>(buffer_end - e.text));
    if (end == nullptr || static_cast<const char*>(end) - e.text + 1 != e.text_length) __builtin_trap();
    if (e.key[0] && help.find_topic(e.key) == nullptr) __builtin_trap();
  }
  return 0;
}
