#pragma once
// Player-typed texts are UTF-8; a field of a fixed number of bytes keeps
// whole characters only, so a cut never leaves half a character behind.
#include <cstddef>
#include <string_view>

// The bytes of the longest start of `text` within `max_bytes` that ends on
// a character boundary (a stray continuation byte counts as a character).
std::size_t utf8_fit(std::string_view text, std::size_t max_bytes);
// `text` cut by utf8_fit into `out` (capacity bytes, the terminator
// included), the rest of `out` zero; nothing for a capacity of 0.
void copy_utf8_cut(char* out, std::size_t capacity, const char* text);
// Whether the text holds a control character (below 32, or 127).
bool has_control_char(std::string_view text);
