/*
 * Reads the value forms of particle scripts from the lexer: numbers, ranges, vectors, colours,
 * times and operation words. The readers build on one another, with vectors and colours made of
 * ranges and ranges made of numbers. Each checks the current token before moving on, and a
 * mismatch throws the message at once, so no partly read value is returned.
 */
#include "engine/effects/particle_values.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/effects/particle_lexer.h"
#include "engine/effects/particle_script_error.h"

namespace {

std::size_t digits(const char* text, std::size_t i) {
  while (std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// Length of [-]digits[.digits][e[+-]digits] at the start of the text.
std::size_t decimal_prefix(const char* text) {
  // The sign is left out of start, so that "-" and "-." count as having no digits and give length
  // 0, while "3." and ".5" are accepted.
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t start = i;
  i = digits(text, i);
  if (text[i] == '.') i = digits(text, i + 1);
  if (i == start || (i == start + 1 && text[start] == '.')) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    // The exponent is taken only when digits follow it: "2e+3" is used whole, but "2em" stops
    // after the 2.
    std::size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    const std::size_t end = digits(text, j);
    if (end > j) i = end;
  }
  return i;
}

// Checks without advancing; the caller moves the cursor.
void expect(ParticleLexer& lexer, ParticleScriptToken kind, const char* message) {
  if (lexer.current().kind != kind) throw_script_error(message);
}

// Leaves the cursor on the number, unlike the public readers.
float read_number(ParticleLexer& lexer, const char* message) {
  expect(lexer, PST_NUMBER, message);
  return parse_script_number(lexer.current().text);
}

}  // namespace

float parse_script_number(const char* text) {
  // strtod sees only the checked prefix, so "0x10" gives 0 rather than 16. A huge exponent such as
  // 1e400 still yields infinity.
  const std::string prefix(text, decimal_prefix(text));
  return prefix.empty() ? 0.0f : static_cast<float>(std::strtod(prefix.c_str(), nullptr));
}

std::int32_t whole_number(float v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  // As a float this constant rounds up to 2147483648, so the largest value that passes is
  // 2147483520, which fits.
  if (v >= 2147483647.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// Wraps within a byte instead of clamping: 300 gives 44 and -1 gives 255.
std::uint8_t low_byte(float v) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(whole_number(v)));
}

// Keeps the low 16 bits as a signed value: 40000 gives -25536.
std::int16_t low_word(float v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(whole_number(v))));
}

ValueRange read_range(ParticleLexer& lexer) {
  const ParticleToken& token = lexer.current();
  if (token.kind == PST_NUMBER) {
    // A plain number fills both ends. It is parsed before advance moves the cursor off the token.
    const float n = parse_script_number(token.text);
    lexer.advance();
    return {n, n};
  }
  if (token.kind != PST_RANDOM) throw_script_error("Expecting either Random(...) or a number value.");
  lexer.advance();
  expect(lexer, PST_OPEN_PAREN, "Expecting opening paren after Random keyword.");
  lexer.advance();
  ValueRange range;
  range.a = read_number(lexer, "Expecting first number within Random(...).");
  lexer.advance();
  expect(lexer, PST_COMMA, "Expecting comma within Random(...).");
  lexer.advance();
  range.b = read_number(lexer, "Expecting second number within Random(...).");
  lexer.advance();
  expect(lexer, PST_CLOSE_PAREN, "Missing close paren on Random(...).");
  lexer.advance();
  return range;
}

VectorRange read_vector(ParticleLexer& lexer) {
  expect(lexer, PST_XYZ, "Expecting XYZ(...)!");
  lexer.advance();
  expect(lexer, PST_OPEN_PAREN, "Expecting ( after XYZ!");
  ValueRange v[3];
  for (int i = 0; i < 3; ++i) {
    // Steps over the opening paren on the first pass and over a comma on the others; read_range
    // has already stopped on the token after its value.
    lexer.advance();
    v[i] = read_range(lexer);
    if (i < 2) expect(lexer, PST_COMMA, "Vector components must be seperated by a comma.");
  }
  expect(lexer, PST_CLOSE_PAREN, "Expecting ) to close vector.");
  lexer.advance();
  // Ends are gathered per component: XYZ(1, Random(2, 4), 3) gives min (1, 2, 3) and max (1, 4,
  // 3). They are not ordered, so Random(4, 2) puts 4 in min.
  return {{v[0].a, v[1].a, v[2].a}, {v[0].b, v[1].b, v[2].b}};
}

ColorRange read_color(ParticleLexer& lexer) {
  expect(lexer, PST_RGBA, "Expecting RGBA(...)!");
  lexer.advance();
  expect(lexer, PST_OPEN_PAREN, "Expecting ( after RGBA!");
  ValueRange v[4];
  for (int i = 0; i < 4; ++i) {
    lexer.advance();
    v[i] = read_range(lexer);
    if (i < 3) expect(lexer, PST_COMMA, "Color components must be seperated by a comma.");
  }
  expect(lexer, PST_CLOSE_PAREN, "Expecting ) to close vector.");
  lexer.advance();
  ColorRange c;
  // Components wrap through low_byte, so a written 256 becomes 0, not 255.
  c.first = {low_byte(v[0].a), low_byte(v[1].a), low_byte(v[2].a), low_byte(v[3].a)};
  c.second = {low_byte(v[0].b), low_byte(v[1].b), low_byte(v[2].b), low_byte(v[3].b)};
  return c;
}

// "fade so at Random(100, 200)" gives fade with the range 100 to 200; "final" with a lifetime_max
// of 2000 gives 2000 at both ends.
TimeSpec read_time_spec(ParticleLexer& lexer, float lifetime_max) {
  TimeSpec spec;
  if (lexer.current().kind == PST_FADE) {
    lexer.advance();
    expect(lexer, PST_SO, "Expecting \"so\" after \"fade\".");
    spec.fade = true;
    lexer.advance();
  }
  switch (lexer.current().kind) {
    case PST_AT:
      lexer.advance();
      spec.range = read_range(lexer);
      return spec;
    case PST_INITIAL:
      if (spec.fade) throw_script_error("Cannot use \"fade so\" modifier on \"initial\" times.");
      lexer.advance();
      // The range keeps its default, 0 at both ends.
      return spec;
    case PST_FINAL:
      spec.range = {lifetime_max, lifetime_max};
      lexer.advance();
      return spec;
    default:
      throw_script_error("Expected time specifier: \"[fade so] at\", \"initial\", or \"[fade so] final\"");
  }
}

std::int32_t read_color_op(ParticleLexer& lexer) {
  expect(lexer, PST_COLOR_OP, "Expecting color op mode (COLOR_MODULATE, COLOR_VERTEX or COLOR_TEXTURE).");
  // The token class proves only the prefix, so the whole word is compared here, before the cursor
  // moves on.
  const char* word = lexer.current().text;
  std::int32_t op = 0;
  if (strcasecmp(word, "COLOR_MODULATE") == 0)
    op = COLOR_MODULATE;
  else if (strcasecmp(word, "COLOR_VERTEX") == 0)
    op = COLOR_VERTEX;
  else if (strcasecmp(word, "COLOR_TEXTURE") == 0)
    op = COLOR_TEXTURE;
  else
    throw_script_error("Invalid color op mode!");
  lexer.advance();
  return op;
}

// Works as read_color_op does, but the modes are 0, 16 and 32.
std::int32_t read_alpha_op(ParticleLexer& lexer) {
  expect(lexer, PST_ALPHA_OP, "Expecting alpha op mode (ALPHA_MODULATE, ALPHA_VERTEX or ALPHA_TEXTURE).");
  const char* word = lexer.current().text;
  std::int32_t op = 0;
  if (strcasecmp(word, "ALPHA_MODULATE") == 0)
    op = ALPHA_MODULATE;
  else if (strcasecmp(word, "ALPHA_VERTEX") == 0)
    op = ALPHA_VERTEX;
  else if (strcasecmp(word, "ALPHA_TEXTURE") == 0)
    op = ALPHA_TEXTURE;
  else
    throw_script_error("Invalid alpha op mode!");
  lexer.advance();
  return op;
}
