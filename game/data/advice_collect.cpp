// The remarks of the advice table that apply to one unit, with their texts
// filled in, for the information screens and the consultant window.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/dyn_array.h"
#include "engine/core/text_format.h"
#include "engine/core/text_functions.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/advice_res.h"
#include "game/data/human_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/people/unit_staff.h"
#include "game/units/unit.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"

namespace {

// A wished item kind is left out once two earlier wishes share its item class.
constexpr int MOST_WISHES_PER_CLASS = 2;

// The result is compared with each remark's target; 0 marks a unit that gets no advice.
std::int32_t target_of(Unit& u) {
  if (u.as_animal()) return AdviceRes::ANIMAL;
  if (u.as_visitor()) return AdviceRes::VISITOR;
  if (u.as_staff()) return AdviceRes::STAFF;
  return 0;
}

const char* subspecies_name(std::int16_t n) {
  const Subspecies* s = subspecies_of(n);
  return s ? s->name : "";
}

// 1 at most [UANIMAL] StifLvlL, 2 at most StifLvlH, else 3.
int stiffness_class(float value) {
  const AnimalSettings& k = unit_constants.animal;
  return value <= k.stiflvll ? 1 : value <= k.stiflvlh ? 2 : 3;
}

// What the texts' placeholders read, worked out once per unit.
struct AdviceArguments {
  // A copy, because display_name may return a buffer that the next animal's name overwrites.
  std::string name;
  int male = 0;
  const char* kind_name = "";
  const char* companion1 = "";
  const char* companion2 = "";
  int both_companions = 0;
  int too_little_water = 0;
  int best_water_percent = 0;
  int stiffness = 1;
};

// Fields that do not fit the unit keep their defaults, so a text that reads them gets an empty
// string or 0 and never a null pointer.
AdviceArguments arguments_for(Unit& u) {
  AdviceArguments a;
  if (const char* name = u.display_name()) a.name = name;
  a.male = u.sex() == 'M' ? 1 : 0;
  Cage* cage = u.cage();
  // A unit outside any cage counts as the lowest class.
  a.stiffness = cage ? stiffness_class(cage->value_gap()) : 1;
  if (UnitAnimal* animal = u.as_animal()) {
    const Subspecies* s = animal->subspecies_record();
    a.kind_name = s ? s->name : "";
    a.companion1 = subspecies_name(animal->incompatible_subspecies[0]);
    a.companion2 = subspecies_name(animal->incompatible_subspecies[1]);
    // 1 only when both slots hold a subspecies, so a text can choose between naming one companion
    // and naming two.
    a.both_companions = animal->incompatible_subspecies[0] != 0 && animal->incompatible_subspecies[1] != 0;
    // Needs both a subspecies record and a cage; if either is missing the flag stays 0.
    a.too_little_water = s && cage && cage->water_percent() < s->best_water_perc;
    a.best_water_percent = s ? static_cast<int>(s->best_water_perc) : 0;
  } else if (u.as_staff() && u.type >= 1 && u.type <= human_res.count()) {
    a.kind_name = human_res.record(u.type).name;
  }
  return a;
}

// Copies at most the entry's room of `text`, never splitting a character.
void set_entry_text(AdviceEntry& entry, const char* text) {
  // Holds the end of the last whole character that fits. With room for 10 bytes and 9 taken, a
  // two-byte character would end at 11, so the copy stops at 9. The closing zero goes after the
  // copied bytes, so the array needs one byte more than TEXT_SIZE.
  std::size_t n = 0;
  for (const char* p = text; *p;) {
    const char* next = text_functions.next(p);
    const auto end = static_cast<std::size_t>(next - text);
    if (end > AdviceEntry::TEXT_SIZE) break;
    n = end;
    p = next;
  }
  std::memcpy(entry.text, text, n);
  entry.text[n] = 0;
}

void add_entry(DynArray& list, const AdviceRecord& r, std::int8_t level, const char* text) {
  AdviceEntry entry;
  entry.advice = r.number;
  entry.level = level;
  set_entry_text(entry, text);
  list.add(&entry);
}

// The subspecies' liked share of a terrain class, its table searched from
// the last entry.
float liked_share(const Subspecies& s, std::int16_t terrain_class) {
  // If a class is listed twice, the later entry counts.
  for (int e = s.like_terrain_count - 1; e >= 0; --e)
    if (s.like_terrain[e].terrain_class == terrain_class) return s.like_terrain[e].share;
  return 0.0f;
}

const char* terrain_class_name(std::int16_t n) {
  return n >= 1 && n <= terrain_res.class_count() ? terrain_res.terrain_class(n).name : "";
}

// " 40% Grassland, 60% Savannah.": the terrains the animal wishes for.
std::string wished_terrains(const UnitAnimal& animal) {
  // With no subspecies record or no wishes the loop does not run and the result is a single space.
  const Subspecies* s = animal.subspecies_record();
  std::string out = " ";
  for (int j = 0; j < animal.missing_terrain_count && s; ++j) {
    const std::int16_t terrain_class = animal.missing_terrains[j];
    // Rounded rather than cut off: a share of 0.356 shows as 36, not 35.
    const auto percent = static_cast<std::int32_t>(std::lround(liked_share(*s, terrain_class) * 100.0f));
    out += Util::format_int(percent, 3);
    out += ' ';
    out += terrain_class_name(terrain_class);
    // A comma follows each terrain but the last, which gets the full stop.
    out += j + 1 < animal.missing_terrain_count ? ", " : ".";
  }
  return out;
}

}  // namespace

// Adds one entry for each remark that applies to the unit, then sorts the whole list, entries
// already in it included. A bubble of 0 lets remarks of every bubble through; another value keeps
// only its own. With no_text the same remarks are chosen but their texts stay empty, which spares
// the formatting.
void AdviceRes::collect_advice(DynArray& list, Unit* unit, std::uint8_t bubble, bool no_text) {
  if (!unit) return;
  const std::int32_t target = target_of(*unit);
  if (target == 0) return;
  UnitAnimal* animal = unit->as_animal();
  if (animal) animal->comfort();  // refreshes the factors and wish lists read below
  const AdviceArguments a = arguments_for(*unit);
  const bool caged_animal = animal && unit->cage();
  // The text is copied into an entry, or joined into a string, before the next one is formatted.
  const auto text_of = [&](AdviceRecord& r, std::span<const TextArg> args) {
    return no_text ? "" : format_text(r.number, args);
  };
  for (int i = count(); i >= 1; --i) {
    AdviceRecord& r = record(i);
    if (r.target != target || r.text.empty() || (bubble != 0 && r.bubble != bubble)) continue;
    // This remark can appear several times, once for each wished item that passes the class limit
    // below.
    if (r.key == LIKE_ITEM) {
      if (!caged_animal) continue;
      for (int j = 0; j < animal->missing_item_count; ++j) {
        const ItemKind& wished = item_res.kind_info(animal->missing_items[j]);
        // Counts the earlier wishes of the same class. For wishes of classes 4, 4, 7, 4 the first
        // three are kept, and the last is dropped because two 4s stand before it.
        int same_class = 0;
        for (int e = 0; e < j; ++e)
          same_class += item_res.kind_info(animal->missing_items[e]).item_class == wished.item_class;
        if (same_class >= MOST_WISHES_PER_CLASS) continue;
        const TextArg args[] = {a.name.c_str(), a.male, wished.name, a.kind_name};
        add_entry(list, r, 0, text_of(r, args));
      }
    } else if (r.key == LIKE_TERRAIN) {
      // The terrain remark is for a low factor only; above the limit nothing is added.
      if (!caged_animal || animal->comfort_factor_b() > TERRAIN_REMARK_LIMIT) continue;
      // The empty third argument holds the place the item name has in the item remark, so the kind
      // name stays fourth in every text.
      const TextArg args[] = {a.name.c_str(), a.male, "", a.kind_name};
      // The list is cut with the rest of the text at the entry's size.
      const std::string text = no_text ? std::string() : text_of(r, args) + wished_terrains(*animal);
      add_entry(list, r, 0, text.c_str());
    } else {
      const int level = condition_level(r, unit);
      // A negative level means the remark's condition does not hold; 0 is a valid level and is
      // kept.
      if (level < 0) continue;
      const TextArg args[] = {a.name.c_str(),
                              a.male,
                              "",
                              a.kind_name,
                              a.companion1,
                              a.companion2,
                              a.both_companions,
                              a.too_little_water,
                              a.best_water_percent,
                              a.stiffness};
      add_entry(list, r, static_cast<std::int8_t>(level), text_of(r, args));
    }
  }
  list.sort(compare);
}

// Higher priority comes first, so priority 5 sorts before priority 2. Equal priorities fall back
// on the text, ignoring case. An entry whose advice number lies outside the table counts as
// priority 0 instead of reading past the records.
int AdviceRes::compare(const void* a, const void* b) {
  const auto& x = *static_cast<const AdviceEntry*>(a);
  const auto& y = *static_cast<const AdviceEntry*>(b);
  const auto priority = [](const AdviceEntry& e) {
    return e.advice >= 1 && e.advice <= advice_res.count() ? advice_res.record(e.advice).priority : 0;
  };
  if (priority(x) != priority(y)) return priority(x) > priority(y) ? -1 : 1;
  return text_functions.collate_ignore_case(x.text, y.text);
}
