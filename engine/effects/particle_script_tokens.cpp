/*
 * Sorts a script word into its token class. The first character settles numbers and quoted text,
 * two prefixes settle the operation words, and everything else goes through a case-insensitive
 * binary search of the keyword table. The search works on a sorted copy built on the first call,
 * so the table may stay grouped by meaning.
 */
#include "engine/effects/particle_script_tokens.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace {

struct Keyword {
  const char* text;
  ParticleScriptToken kind;
};

// The array size must equal the number of rows: spare elements would hold null texts, which the
// sort would pass to strcasecmp.
constexpr std::array<Keyword, 57> KEYWORDS = {{
    {"=", PST_EQUALS},
    {",", PST_COMMA},
    {"(", PST_OPEN_PAREN},
    {")", PST_CLOSE_PAREN},
    {"{", PST_OPEN_BRACE},
    {"}", PST_CLOSE_BRACE},
    {"PARTICLESYSTEM", PST_PARTICLESYSTEM},
    {"EVENTSEQUENCE", PST_EVENTSEQUENCE},
    {"RANDOM", PST_RANDOM},
    {"XYZ", PST_XYZ},
    {"RGBA", PST_RGBA},
    {"TEXTURE", PST_TEXTURE},
    {"MODEL", PST_MODEL},
    {"FADE", PST_FADE},
    {"SO", PST_SO},
    {"AT", PST_AT},
    {"INITIAL", PST_INITIAL},
    {"FINAL", PST_FINAL},
    {"POSITION", PST_POSITION},
    {"LIFETIME", PST_NUMERIC_PROPERTY},
    {"EMITRATE", PST_NUMERIC_PROPERTY},
    {"NUMPARTICLES", PST_NUMERIC_PROPERTY},
    {"LOOP", PST_NUMERIC_PROPERTY},
    {"TIMEDELAY", PST_NUMERIC_PROPERTY},
    {"SOURCEBLENDING", PST_NUMERIC_PROPERTY},
    {"DESTBLENDING", PST_NUMERIC_PROPERTY},
    {"FOLLOWCAMERA", PST_NUMERIC_PROPERTY},
    {"SELFROTATION", PST_NUMERIC_PROPERTY},
    {"SELFROTSPEED", PST_NUMERIC_PROPERTY},
    {"HAS_ROTATION", PST_NUMERIC_PROPERTY},
    {"ISSMO", PST_NUMERIC_PROPERTY},
    {"TEXTURENUMBER", PST_NUMERIC_PROPERTY},
    {"TEXTUREPERIOD", PST_NUMERIC_PROPERTY},
    {"RCHANGE", PST_NUMERIC_PROPERTY},
    {"ORIR", PST_NUMERIC_PROPERTY},
    {"ROTATION_SPEED", PST_NUMERIC_PROPERTY},
    {"SPAWNDIR", PST_VECTOR_PROPERTY},
    {"EMITRADIUS", PST_VECTOR_PROPERTY},
    {"GRAVITY", PST_VECTOR_PROPERTY},
    {"ORIENTATION", PST_VECTOR_PROPERTY},
    {"SELFROTAXIS", PST_VECTOR_PROPERTY},
    {"ROTATION_CENTER", PST_VECTOR_PROPERTY},
    {"ROTATION_AXIS", PST_VECTOR_PROPERTY},
    {"OFFSET", PST_VECTOR_PROPERTY},
    {"COLOROP", PST_COLOROP},
    {"ALPHAOP", PST_ALPHAOP},
    {"EVENTTIMER", PST_EVENT_PROPERTY},
    {"SIZE", PST_EVENT_PROPERTY},
    {"COLORRED", PST_EVENT_PROPERTY},
    {"COLORGREEN", PST_EVENT_PROPERTY},
    {"COLORBLUE", PST_EVENT_PROPERTY},
    // The language has a COLORALPHA event; without this row no script could use it.
    {"COLORALPHA", PST_EVENT_PROPERTY},
    {"VELOCITYX", PST_EVENT_PROPERTY},
    {"VELOCITYY", PST_EVENT_PROPERTY},
    {"VELOCITYZ", PST_EVENT_PROPERTY},
    {"VELOCITY", PST_VELOCITY},
    {"COLOR", PST_COLOR},
}};

// Sort and search share this one ordering; if they differed, the binary search could miss words
// that are present.
bool keyword_less(const Keyword& a, const Keyword& b) { return strcasecmp(a.text, b.text) < 0; }

// Sorted once, on first use, for binary searches.
const std::array<Keyword, 57>& sorted_keywords() {
  static const std::array<Keyword, 57> sorted = [] {
    auto copy = KEYWORDS;
    std::sort(copy.begin(), copy.end(), keyword_less);
    return copy;
  }();
  return sorted;
}

bool has_prefix_ignore_case(const char* text, const char* prefix) {
  return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

ParticleScriptToken classify_particle_token(const char* text) {
  // isdigit is undefined for negative values, which a plain char above 127 may have.
  const unsigned char first = static_cast<unsigned char>(text[0]);
  // Only the first character counts, so "-" alone is a number and later reads as 0, while ".5" and
  // "+5" are not numbers.
  if (std::isdigit(first) || first == '-') return PST_NUMBER;
  if (first == '"') return PST_QUOTED;
  // Any word with this prefix gets the class, even an unknown one; read_color_op checks the full
  // word. COLOROP has no underscore there, so it falls through to the table.
  if (has_prefix_ignore_case(text, "COLOR_")) return PST_COLOR_OP;
  if (has_prefix_ignore_case(text, "ALPHA_")) return PST_ALPHA_OP;
  const auto& table = sorted_keywords();
  const Keyword key{text, PST_UNRECOGNISED};
  const auto it = std::lower_bound(table.begin(), table.end(), key, keyword_less);
  // lower_bound gives the first row not less than the word, not a match: "SIZ" lands on a later
  // row and is rejected here.
  if (it != table.end() && strcasecmp(it->text, text) == 0) return it->kind;
  return PST_UNRECOGNISED;
}
