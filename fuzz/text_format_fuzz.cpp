// The text formatter on arbitrary texts with typed arguments: results stay
// within their buffer and always end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the kinds of up to four arguments.
  const std::uint8_t kinds = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<TextArg> args;
  for (int i = 0; i < 4; ++i) {
    switch ((kinds >> (2 * i)) & 3) {
      case 0: args.emplace_back(static_cast<int>(size) * (i % 2 ? -1 : 1)); break;
      case 1: args.emplace_back(text.c_str()); break;
      case 2: args.emplace_back(static_cast<double>(size) * 1e15); break;
      default: args.emplace_back(0); break;
    }
  }
  const char* result = format_text_v(text.c_str(), args);
  if (result != text.c_str() && std::strlen(result) >= TEXT_BUFFER_SIZE) __builtin_trap();
  return 0;
}
