// The text formatter on arbitrary texts with typed arguments, in single-byte
// and two-byte encodings: results stay within their buffer and always end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/text_format.h"
#include "engine/core/text_functions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the kinds of three arguments and, in its top
  // bit, a two-byte encoding.
  const std::uint8_t kinds = data[0];
  if (kinds & 0x80) set_text_encoding(nullptr, 932, TEXT_LEAD_TABLE, "81-9f,e0-fc");
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<TextArg> args;
  for (int i = 0; i < 3; ++i) {
    switch ((kinds >> (2 * i)) & 3) {
      case 0: args.emplace_back(static_cast<int>(size) * (i % 2 ? -1 : 1)); break;
      case 1: args.emplace_back(text.c_str()); break;
      case 2: args.emplace_back(static_cast<double>(size) * 1e15); break;
      default: args.emplace_back(0); break;
    }
  }
  const char* result = format_text_v(text.c_str(), args);
  if (result != text.c_str() && std::strlen(result) >= TEXT_BUFFER_SIZE) __builtin_trap();
  if (kinds & 0x80) reset_text_encoding();
  return 0;
}
