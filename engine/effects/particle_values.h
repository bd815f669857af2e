#pragma once
// The value forms of particle scripts and their readers. Each reader starts
// at the current token and leaves the cursor on the token after its value.
#include <cstdint>

#include "engine/render/color.h"
#include "engine/render/math_types.h"

class ParticleLexer;

// A number (n, n) or Random(a, b), in the order written.
struct ValueRange {
  float a = 0.0f;
  float b = 0.0f;
};

struct VectorRange {
  Vector min;
  Vector max;
};

struct ColorRange {
  Color first;
  Color second;
};

struct TimeSpec {
  ValueRange range;
  bool fade = false;
};

// Colour and alpha operations as the scripts name them.
constexpr std::int32_t COLOR_MODULATE = 0;
constexpr std::int32_t COLOR_VERTEX = 1;
constexpr std::int32_t COLOR_TEXTURE = 2;
constexpr std::int32_t ALPHA_MODULATE = 0;
constexpr std::int32_t ALPHA_VERTEX = 16;
constexpr std::int32_t ALPHA_TEXTURE = 32;

// The longest decimal number at the start of the text ("3abc" is 3); no
// hexadecimal, infinity or NaN forms.
float parse_script_number(const char* text);
// Truncated toward zero; NaN gives 0 and values beyond the 32-bit range
// stop at its ends, so no script value converts out of range.
std::int32_t whole_number(float v);
std::uint8_t low_byte(float v);
std::int16_t low_word(float v);

ValueRange read_range(ParticleLexer& lexer);
VectorRange read_vector(ParticleLexer& lexer);
ColorRange read_color(ParticleLexer& lexer);
// lifetime_max is what FINAL stands for.
TimeSpec read_time_spec(ParticleLexer& lexer, float lifetime_max);
std::int32_t read_color_op(ParticleLexer& lexer);
std::int32_t read_alpha_op(ParticleLexer& lexer);
