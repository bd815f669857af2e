/*
 * Turns the text entries of the effect archive into records and looks them up by name or number.
 * Either load path empties the table, then read_archive gives each entry the slot one below its
 * number and parses it through parse_entry, parse_fields and parse_stage. Those pull values from
 * one EntryReader in a fixed sequence; labels are skipped without being checked, so the order of
 * the reads is the file format. An entry that fails is reported and left empty, and the rest still
 * load.
 */
#include "engine/render/texture_effect_res.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"

TextureEffectRes texture_effect_res;

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The loop stops at the shorter end, so the last test accepts only strings that end together:
// "add" against "addsigned" compares the terminator with 's' and fails.
bool same_ignoring_case(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (lower(*a) != lower(*b)) return false;
  return *a == *b;
}

struct Keyword {
  const char* word;
  std::int32_t value;
};

// Operations and arguments share one table; the first match wins.
constexpr Keyword KEYWORDS[] = {
    {"disable", 1},
    {"arg1", 2},
    {"arg2", 3},
    {"modulate", 4},
    {"modulate2", 5},
    {"modulate4", 6},
    {"add", 7},
    {"addsigned", 8},
    {"addsigned2", 9},
    {"subtract", 10},
    {"addsmooth", 11},
    {"blenddiffusealpha", 12},
    {"blendtexturealpha", 13},
    {"blendfactoralpha", 14},
    {"blendtexturealphapm", 15},
    {"blendcurrentalpha", 16},
    {"premodulate", 17},
    {"modulatealpha_addcolor", 18},
    {"modulatecolor_addalpha", 19},
    {"modulateinvalpha_addcolor", 20},
    {"modulateinvcolor_addalpha", 21},
    {"bumpenvmap", 22},
    {"bumpenvmapluminance", 23},
    {"dotproduct3", 24},
    {"multiplyadd", 25},
    {"lerp", 26},
    {"force_dword", 0x7FFFFFFF},
    {"current", 1},
    {"diffuse", 0},
    {"selectmask", 15},
    {"specular", 4},
    {"temp", 5},
    {"texture", 2},
    {"tfactor", 3},
    {"complement", 0x12},      // the complemented texture
    {"alphareplicate", 0x20},  // the diffuse alpha
};

// Reads labelled values: every value follows one label word. The text ending
// early gives empty words, which convert to 0, false and empty names.
class EntryReader {
 public:
  explicit EntryReader(TextReader& reader) : reader_(reader) {}

  // The result points at word_, which the next read overwrites, so it has to be used or copied
  // first. The copy stops one byte short of the buffer, whose last byte stays zero from
  // construction, so even a word of full length is terminated.
  const char* word() {
    reader_.next_word();  // the label
    const char* w = reader_.next_word();
    std::strncpy(word_, w ? w : "", sizeof word_ - 1);
    return word_;
  }
  std::int32_t integer() {
    const char* p = word();
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::int64_t v = 0;
    // Digits stop counting once v reaches INT32_MAX, so v peaks near 21 billion and cannot
    // overflow 64 bits; the clamp below then makes 99999999999 read as 2147483647, or -2147483647
    // with a minus.
    for (; *p >= '0' && *p <= '9'; ++p)
      if (v < INT32_MAX) v = v * 10 + (*p - '0');
    if (v > INT32_MAX) v = INT32_MAX;
    return static_cast<std::int32_t>(negative ? -v : v);
  }
  float real() {
    // Only the characters of a decimal number take part (no hex, inf or nan).
    const char* w = word();
    char digits[TextReader::WORD_SIZE + 1] = {};
    // For "0x10" only the leading "0" is copied, giving 0; "inf" copies nothing and also gives 0.
    std::size_t n = std::strspn(w, "+-.0123456789eE");
    std::memcpy(digits, w, n);
    double v = std::strtod(digits, nullptr);
    // Out-of-range values such as 1e39 become 0, so what passes fits in a float.
    if (!(v > -3.0e38 && v < 3.0e38)) v = 0;
    return static_cast<float>(v);
  }
  // An exact lower-case match, unlike the keywords: "True" reads as false.
  bool flag() { return std::strcmp(word(), "true") == 0; }
  std::int32_t operation() { return TextureEffectRes::parse_operation(word()); }
  bool name(char (&out)[TextureEffect::NAME_SIZE]) {
    const char* w = word();
    if (std::strlen(w) >= TextureEffect::NAME_SIZE) return false;
    std::strcpy(out, w);
    return true;
  }

 private:
  TextReader& reader_;
  char word_[TextReader::WORD_SIZE + 1] = {};
};

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool parse_stage(EntryReader& in, TextureEffect& r, int l, int s, std::string* error) {
  r.alpha_arg1[l][s] = in.operation();
  r.alpha_arg2[l][s] = in.operation();
  r.alpha_op[l][s] = in.operation();
  r.colour_arg1[l][s] = in.operation();
  r.colour_arg2[l][s] = in.operation();
  r.colour_op[l][s] = in.operation();
  r.seventh_keyword[l][s] = in.operation();
  r.frame_interval[l][s] = in.real();
  r.frame_count[l][s] = in.integer();
  if (!in.name(r.texture_name[l][s])) return fail(error, "texture name longer than 32 characters");
  r.scroll_u[l][s] = in.real();
  r.address_u[l][s] = in.flag() ? 1 : 3;
  r.scroll_v[l][s] = in.real();
  r.address_v[l][s] = in.flag() ? 1 : 3;
  r.bump[l][s] = in.flag() ? 1 : 0;
  // These six values are in the text only when the flag is true; reading them otherwise would
  // shift every later value of the entry.
  if (r.bump[l][s]) {
    r.bump_00[l][s] = in.real();
    r.bump_01[l][s] = in.real();
    r.bump_10[l][s] = in.real();
    r.bump_11[l][s] = in.real();
    r.bump_luminance_scale[l][s] = in.real();
    r.bump_luminance_offset[l][s] = in.real();
  }
  r.environment[l][s] = in.flag() ? 1 : 0;
  r.projection[l][s] = in.flag() ? 1 : 0;
  r.offset_u[l][s] = in.real();
  r.offset_v[l][s] = in.real();
  r.scale_u[l][s] = in.real();
  r.scale_v[l][s] = in.real();
  return true;
}

bool parse_fields(TextReader& reader, TextureEffect& r, std::string* error) {
  EntryReader in(reader);
  in.integer();  // a number of the script's own, unused
  std::int32_t levels = in.integer();
  // Checked before the narrowing and before it bounds the loop, since the record's arrays have 5
  // levels; -1 and 6 are both refused.
  if (levels < 0 || levels > TextureEffect::LEVELS) return fail(error, "level count outside 0 to 5");
  r.level_count = static_cast<std::int16_t>(levels);
  if (!in.name(r.name)) return fail(error, "name longer than 32 characters");
  for (int l = 0; l < levels; ++l) {
    r.material_number[l] = static_cast<std::int16_t>(in.integer());
    std::int32_t stages = in.integer();
    if (stages < 0 || stages > TextureEffect::STAGES) return fail(error, "stage count outside 0 to 4");
    r.stage_count[l] = static_cast<std::int16_t>(stages);
    r.tint_alpha[l] = static_cast<std::int16_t>(in.integer());
    r.level_value[l] = in.real();
    for (int s = 0; s < stages; ++s)
      if (!parse_stage(in, r, l, s, error)) return false;
  }
  return true;
}

}  // namespace

// An unknown or empty word gives 0, the same value as "diffuse".
std::int32_t TextureEffectRes::parse_operation(const char* word) {
  for (const Keyword& k : KEYWORDS)
    if (same_ignoring_case(word, k.word)) return k.value;
  return 0;
}

// Values are written straight into the record, so a failure midway leaves it half filled; number
// is saved first and put back after the reset. On success, slots the entry does not mention keep
// what the caller passed in, so pass a fresh record.
bool TextureEffectRes::parse_entry(TextReader& reader, TextureEffect& record, std::string* error) {
  const std::int16_t number = record.number;
  if (parse_fields(reader, record, error)) return true;
  record = TextureEffect{};
  record.number = number;
  return false;
}

void TextureEffectRes::read_archive(ResArchive& archive) {
  // Record numbers are 16 bits wide, so at most 32767 entries are taken.
  count = static_cast<std::int16_t>(std::min(archive.entry_count(), static_cast<int>(INT16_MAX)));
  records_.assign(static_cast<std::size_t>(count), TextureEffect{});
  for (int i = 1; i <= count; ++i) {
    TextureEffect& r = records_[static_cast<std::size_t>(i - 1)];
    r.number = static_cast<std::int16_t>(i);
    TextReader reader;
    reader.open_memory(archive.get_at(i), archive.entry_size_at(i));
    std::string error;
    if (!parse_entry(reader, r, &error)) error_reporter.warning("TEXTEFF.RES entry %d: %s", i, error.c_str());
  }
}

void TextureEffectRes::init() {
  load();
  // load clears loaded_ through release, so the flag is set after it.
  loaded_ = true;
}

void TextureEffectRes::load() {
  release();
  ResFile archive("RESOURCE\\TEXTEFF.RES", true, false);
  if (archive.opened()) read_archive(archive);
  archive.close();
}

bool TextureEffectRes::load_memory(const void* data, std::size_t size) {
  // Emptied first, so a refused archive leaves no old records behind.
  release();
  ResFile archive;
  if (!archive.open_memory(data, size)) return false;
  read_archive(archive);
  loaded_ = true;
  return true;
}

void TextureEffectRes::release() {
  records_.clear();
  count = 0;
  loaded_ = false;
}

std::int32_t TextureEffectRes::find(const char* name) const {
  if (!name) return 0;
  for (const TextureEffect& r : records_)
    if (same_ignoring_case(r.name, name)) return r.number;
  return 0;
}

const TextureEffect& TextureEffectRes::get(std::int32_t number) const {
  if (!valid_number(number)) error_reporter.fatal("TextureEffectRes::get: no effect %d", number);
  // Numbers start at 1, so number 1 is records_[0].
  return records_[static_cast<std::size_t>(number - 1)];
}
