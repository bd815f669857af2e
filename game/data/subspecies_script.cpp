// The subspecies keyword script: words read with the text reader, "//" and
// "#" comment out the rest of a line, keywords compared without regard to
// case, unknown words skipped.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>

#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"

namespace {

using FloatField = float Subspecies::*;
using ByteField = std::uint8_t Subspecies::*;
using ShortField = std::int16_t Subspecies::*;
using LongField = std::int32_t Subspecies::*;

// One row per keyword. The kind of member pointer held in field decides how store converts the
// number, so adding a keyword of these four types needs only a new row.
struct NumberKey {
  const char* name;
  std::variant<FloatField, ByteField, ShortField, LongField> field;
  // Applied to float fields alone; the integer conversions in store leave it out, so a scale given
  // to such a row has no effect.
  float scale = 1.0f;  // multiplies the value read
};

const NumberKey NUMBER_KEYS[] = {
    {"PRICE", &Subspecies::price},
    {"RESELL_VALUE", &Subspecies::resell_value},
    {"ADULT_AGE", &Subspecies::adult_age},
    {"MAX_AGE", &Subspecies::max_age},
    {"RESEARCH_SPEED", &Subspecies::research_speed},
    {"RESEARCH_MIN$", &Subspecies::research_cost_min},
    {"RESEARCH_MAX$", &Subspecies::research_cost_max},
    {"BEST_STIFFNESS", &Subspecies::best_stiffness},
    {"BEST_WATER_PERC", &Subspecies::best_water_perc},
    {"HEALTH_SICK_RESIST_POWER", &Subspecies::sick_resist_power},
    {"HEALTH_HUNGRY_LEVEL_MULTIPLIER", &Subspecies::hungry_health_multiplier},
    {"HEALTH_THIRSTY_LEVEL_MULTIPLIER", &Subspecies::thirsty_health_multiplier},
    {"ANGRY_LEVEL_ATTACKED_FIERCENESS_MULTIPLIER", &Subspecies::angry_attacked_fierceness},
    {"ANGRY_LEVEL_ATTACKED_ATTACKER_FIERCENESS_MULTIPLIER", &Subspecies::angry_attacked_attacker_fierceness},
    {"ANGRY_LEVEL_ATTACKING_FIERCENESS_MULTIPLIER", &Subspecies::angry_attacking_fierceness},
    {"ANGRY_LEVEL_DECREASE_FIERCENESS_MULTIPLIER", &Subspecies::angry_decrease_multiplier, 0.001f},
    {"INJURED_LEVEL_ATTACKED_ATTACKER_STRENGTH_MULTIPLIER", &Subspecies::injured_attacked_attacker_strength},
    {"INJURED_LEVEL_ATTACKED_STRENGTH_MULTIPLIER", &Subspecies::injured_attacked_strength},
    {"INJURED_LEVEL_MAX_INCREMENT_MULTIPLIER", &Subspecies::injured_max_increment_multiplier, 0.001f},
    {"SCARED_LEVEL_ATTACKED_FIERCENESS_MULTIPLIER", &Subspecies::scared_attacked_fierceness},
    {"SCARED_LEVEL_ATTACKED_ATTACKER_FIERCENESS_MULTIPLIER",
     &Subspecies::scared_attacked_attacker_fierceness},
    {"SCARED_LEVEL_MAX_DECREMENT", &Subspecies::scared_max_decrement, 0.001f},
    {"STAMINA_INCREMENT_MULTIPLIER", &Subspecies::stamina_increment_multiplier, 0.001f},
    {"STAMINA_DECREMENT_MULTIPLIER", &Subspecies::stamina_decrement_multiplier, 0.001f},
    {"MIN_TRAINING_POTENTIAL", &Subspecies::min_training_potential},
    {"MAX_TRAINING_POTENTIAL", &Subspecies::max_training_potential},
    {"MIN_STRENGTH", &Subspecies::min_strength},
    {"MAX_STRENGTH", &Subspecies::max_strength},
    {"MIN_FIERCENESS", &Subspecies::min_fierceness},
    {"MAX_FIERCENESS", &Subspecies::max_fierceness},
    {"SHYNESS", &Subspecies::shyness},
    {"BEST_COMPANION", &Subspecies::best_companion},
    {"RARITY", &Subspecies::rarity},
    {"START_MATING_MONTH", &Subspecies::mating_start},
    {"END_MATING_MONTH", &Subspecies::mating_end},
    {"MIN_ACTIVENESS", &Subspecies::min_activeness},
    {"MAX_ACTIVENESS", &Subspecies::max_activeness},
    {"MIN_PLAYFULNESS", &Subspecies::min_playfulness},
    {"MAX_PLAYFULNESS", &Subspecies::max_playfulness},
    {"BEST_SPACE", &Subspecies::best_space},
    {"SICK_FACTOR_CONST", &Subspecies::sick_factor},
    {"ANGRY_LEVEL_DECREASE_FIERCENESS_MAX_DECREMENT", &Subspecies::angry_decrease_max_decrement},
    {"ANGRY_LEVEL_DECREASE_FIERCENESS_DENOMINATOR", &Subspecies::angry_decrease_denominator},
};

// Compares whole words: "food" matches "FOOD", but "FOODS" does not.
bool is(const char* word, const char* key) { return strcasecmp(word, key) == 0; }

// Writes one number into the field its key points at, with the overload chosen by the field's
// type.
void store(Subspecies& s, const NumberKey& key, double value) {
  struct Visit {
    Subspecies& s;
    double v;
    float scale;
    void operator()(FloatField f) const { s.*f = script_float(v * scale); }
    // Only the low 8 bits are kept, so the value has to lie in 0 to 255: 300 would be stored as
    // 44.
    void operator()(ByteField f) const { s.*f = static_cast<std::uint8_t>(script_int(v)); }
    void operator()(ShortField f) const { s.*f = static_cast<std::int16_t>(script_int(v)); }
    void operator()(LongField f) const { s.*f = script_int(v); }
  };
  std::visit(Visit{s, value, key.scale}, key.field);
}

// The rest of the line, blanks and separators before it skipped and trailing
// blanks dropped; the reader moves to the next line.
std::string rest_of_line(TextReader& reader) {
  // One byte longer than the limit given to the reader, which leaves room for the closing zero.
  char line[Util::TEXT_SIZE + 1];
  reader.read_line_text(line, Util::TEXT_SIZE);
  return Util::trim_right(Util::trim_left(line));
}

// Room left in a fixed list; a full list drops the line with a warning.
bool has_room(std::uint8_t count, int slots, const char* key, const Subspecies& s,
              std::vector<std::string>* warnings) {
  // The count is also the index of the next free place: with 4 slots, counts 0 to 3 have room and
  // 4 is full.
  if (count < slots) return true;
  // Without a warnings list the line is dropped silently.
  if (warnings)
    warnings->push_back(std::string(s.code) + ": more " + key + " lines than its " + std::to_string(slots) +
                        " places; the rest are ignored");
  return false;
}

}  // namespace

// Handles one keyword per turn of the loop, each branch reading its own arguments. Fields the
// script doesn't mention keep the value they had, and list entries are added after those already
// counted in s, so reading a second script into the same record extends its lists.
void SpeciesRes::read_script(Subspecies& s, const char* text, std::size_t length,
                             const SpeciesSettings& settings, std::vector<std::string>* warnings) {
  TextReader reader;
  reader.open_memory(text, length);
  for (;;) {
    const char* word = reader.next_word();
    if (word == nullptr || *word == 0) break;
    // Tested at the start of a word only: "//note" opens a comment, "note//" does not.
    if (std::strncmp(word, "//", 2) == 0 || word[0] == '#') {
      reader.next_line();
      continue;
    }
    if (is(word, "FOOD")) {
      // The arguments are read before the check for room, here and in the other list keywords. A
      // line dropped for a full list is thereby used up; otherwise the words of its name would be
      // taken for keywords.
      const int amount = script_int(reader.next_number());
      const std::string name = rest_of_line(reader);
      if (!has_room(s.food_count, Subspecies::FOOD_SLOTS, "FOOD", s, warnings)) continue;
      s.food[s.food_count++] = {item_res.find_kind_by_code_or_name(name.c_str()), static_cast<std::uint8_t>(amount)};
    } else if (is(word, "LIKE_ITEM")) {
      bool by_count = false;
      // A look ahead that leaves the word in place, since BY_COUNT is optional: only when it is
      // there does the next call consume it. Otherwise the word is the weight and must stay for
      // next_number.
      if (const char* next = reader.next_word(false); next && is(next, "BY_COUNT")) {
        reader.next_word();
        by_count = true;
      }
      const float weight = script_float(reader.next_number());
      const float second = script_float(reader.next_number());
      const std::string name = rest_of_line(reader);
      if (!has_room(s.like_item_count, Subspecies::LIKE_ITEM_SLOTS, "LIKE_ITEM", s, warnings)) continue;
      const auto kind = static_cast<std::uint16_t>(item_res.find_kind_by_code_or_name(name.c_str()));
      // The lowest bit holds the by-count mark and the bits above it the kind: kind 5 gives 11
      // with BY_COUNT and 10 without. Readers must shift right by one to get the kind back.
      s.like_item[s.like_item_count++] = {static_cast<std::uint16_t>((kind << 1) | (by_count ? 1 : 0)),
                                          weight, second};
    } else if (is(word, "LIKE_TERRAIN")) {
      const float percent = script_float(reader.next_number());
      const std::string code = rest_of_line(reader);
      if (!has_room(s.like_terrain_count, Subspecies::LIKE_TERRAIN_SLOTS, "LIKE_TERRAIN", s, warnings))
        continue;
      // The script gives a percentage, the record keeps a fraction: 40 becomes 0.4.
      s.like_terrain[s.like_terrain_count++] = {terrain_res.find_class(code.c_str()), percent / 100.0f};
    } else if (is(word, "LIKE_SHELTER")) {
      const std::string name = rest_of_line(reader);
      if (!has_room(s.shelter_count, Subspecies::SHELTER_SLOTS, "LIKE_SHELTER", s, warnings)) continue;
      s.shelter[s.shelter_count++] = item_res.find_kind_by_code_or_name(name.c_str());
    } else if (is(word, "POPULARITY")) {
      // Not in the number table, because the field is signed and the table has no signed 8-bit
      // type.
      s.popularity = static_cast<std::int8_t>(script_int(reader.next_number()));
    } else if (is(word, "HIDDEN")) {
      const char* answer = reader.next_word();
      // Only the first letter counts, in either case; another answer, or none, gives 0.
      s.hidden = answer && Util::to_upper_char(answer[0]) == 'Y' ? 1 : 0;
    } else if (is(word, "SLEEP_HOURS_PER_DAY")) {
      const float h = script_float(reader.next_number());
      // Hours outside (0, 24) would divide by zero: such a rate stays 0.
      if (h > 0 && h < 24) {
        // Gain spreads 100 points over the waking minutes of a day, loss over the sleeping ones.
        // With 8 hours, gain is 100 / 960, about 0.104 a minute, and loss 100 / 480, about 0.208,
        // each before its setting is applied.
        s.sleep_gain_rate = 100.0f / (1440.0f - 60.0f * h) * settings.inc_sleep;
        s.sleep_loss_rate = 100.0f / (60.0f * h) * settings.dec_sleep;
      }
    } else if (is(word, "FED_PER_DAY")) {
      // Turns times per day into points per minute, 100 points for each time: 2 a day gives 2 /
      // 1440 * 100, about 0.139, before the setting. Drinking and mating work the same way.
      s.feeding_rate = script_float(reader.next_number()) / 1440.0f * 100.0f * settings.inc_hunger;
    } else if (is(word, "DRINK_PER_DAY")) {
      s.drinking_rate = script_float(reader.next_number()) / 1440.0f * 100.0f * settings.inc_thirst;
    } else if (is(word, "MATING_PER_DAY")) {
      s.mating_rate = script_float(reader.next_number()) / 1440.0f * 100.0f * settings.inc_mate;
    } else {
      // A word found nowhere is passed over alone, not with its line: the words after it are
      // tested as keywords in their turn.
      for (const NumberKey& key : NUMBER_KEYS)
        if (is(word, key.name)) {
          store(s, key, reader.next_number());
          break;
        }
    }
  }
}
