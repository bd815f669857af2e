#pragma once
// The interface texts' formatter. A code is "%", the argument number 1 to 9,
// optionally "," and a style, then a letter: d z f r s write a number or a
// text, ? p q j choose one alternative of a block "{a|b|...}". A translation
// can so reorder its arguments and choose its own plurals. Arguments are
// typed: a code whose kind differs from its argument's, or whose number is
// beyond those passed, writes nothing. Results live in eight rotating buffers
// of 512 bytes (numbers: eight of 32), valid until eight further hand-outs.
#include <cstddef>
#include <cstdint>
#include <span>

struct TextArg {
  enum Kind : std::uint8_t { NONE, INTEGER, TEXT, REAL };
  Kind kind = NONE;
  std::int32_t integer = 0;
  const char* text = nullptr;
  double real = 0.0;

  TextArg() = default;
  TextArg(int value) : kind(INTEGER), integer(value) {}
  TextArg(const char* value) : kind(TEXT), text(value) {}
  TextArg(double value) : kind(REAL), real(value) {}
};

constexpr std::size_t TEXT_BUFFER_SIZE = 512;
constexpr std::size_t NUMBER_BUFFER_SIZE = 32;

// The text itself when it holds no code with a number above 0 and no "%%";
// otherwise the next text buffer.
const char* format_text_v(const char* text, std::span<const TextArg> args);

template <class... Args>
const char* format_text(const char* text, const Args&... args) {
  const TextArg list[] = {TextArg(args)..., TextArg()};
  return format_text_v(text, std::span<const TextArg>(list, sizeof...(Args)));
}

// Styles: 1 thousands separators, 2 money ("$"), 3 percent, 4 digits only
// (reals: as 1). Negative numbers stand in parentheses.
const char* format_integer(std::int32_t value, int style);
// Two decimals below 1000 in magnitude, none from 1000 up.
const char* format_real(double value, int style);
// 1 to 3999; "" for anything else.
const char* format_roman(std::int32_t value);

// The next buffer, holding at most 511 bytes (31 for numbers) of source when
// it is not null; a multibyte character is never split.
char* temp_text(const char* source);
char* temp_number_text(const char* source);
