// RESOURCE\MODEL.RES from arbitrary bytes: the archive's entries are read as
// model scripts into a table of two listed models. A refused script names
// its reason; accepted ones keep shadows on listed entries and morph texts
// inside their fields. An unknown ANIM_GROUP is fatal by design, so every
// name that may follow the key is made a group first; only an entry naming
// one too long for a group is left out.
#include <strings.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"

namespace {

constexpr char CR = 0x0D, LF = 0x0A;

bool is_separator(char c) { return c == ' ' || c == ',' || c == ':' || c == '\t'; }
bool ends_word(char c) { return is_separator(c) || c == '=' || c == CR || c == TextReader::END_MARK; }

// The word the script reader takes after the key ending at `at`: the rest of
// the key's word, separators, whole lines while at a line end, then the word.
std::string word_after(const char* at, const char* end) {
  while (at < end && !ends_word(*at)) ++at;
  while (at < end && is_separator(*at)) ++at;
  while (at < end && *at == CR) {
    if (++at < end && *at == LF) ++at;
    while (at < end && is_separator(*at)) ++at;
  }
  const char* start = at;
  while (at < end && !ends_word(*at)) ++at;
  return std::string(start, at).c_str();  // as the reader compares it: up to a zero byte
}

// Every word after an "ANIM_GROUP" anywhere in the text (wherever a key may
// end, in comments too) becomes a group: a superset of what the script's
// reader looks up. False when one is too long for a group name.
bool add_named_groups(const std::uint8_t* bytes, std::uint32_t size) {
  static constexpr char KEY[] = "ANIM_GROUP";
  const char* text = reinterpret_cast<const char*>(bytes);
  const char* end = text + size;
  for (const char* at = text; end - at >= std::ptrdiff_t(sizeof KEY - 1); ++at) {
    if (strncasecmp(at, KEY, sizeof KEY - 1) != 0) continue;
    const std::string name = word_after(at + sizeof KEY - 1, end);
    if (name.empty() || animation_res.find_group(name.c_str()) != 0) continue;
    if (name.size() > AnimationGroup::NAME_LENGTH || animation_res.group_count() >= AnimationRes::MAX_COUNT)
      return false;
    AnimationGroup& g = animation_res.groups.emplace_back();
    g.number = static_cast<std::int16_t>(animation_res.groups.size());
    std::strcpy(g.name, name.c_str());
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  ModelRes res;
  res.add("MODEL\\", "HULL", 1);
  res.add("MODEL\\", "SHADOW", 0);
  res.sort_entries();
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::uint8_t* text = archive.get_at(i);
    if (!text || !add_named_groups(text, archive.entry_size_at(i))) continue;
    ModelEntry entry;
    TextReader reader;
    reader.open_memory(text, archive.entry_size_at(i));
    std::string error;
    if (!res.parse_entry(reader, entry, &error)) {
      if (error.empty()) __builtin_trap();
      continue;
    }
    if (entry.simple_shadow < 0 || entry.simple_shadow > res.count()) __builtin_trap();
    if (entry.detail_shadow < 0 || entry.detail_shadow > res.count()) __builtin_trap();
    if (entry.animation_group < 0 || entry.animation_group > animation_res.group_count()) __builtin_trap();
    if (entry.morph_count != static_cast<std::int32_t>(entry.morphs.size())) __builtin_trap();
    for (const ModelMorph& m : entry.morphs)
      if (std::strlen(m.name) > 32 || std::strlen(m.file) > 32 || std::strlen(m.animation) > 32) __builtin_trap();
  }
  animation_res.release();
  return 0;
}
