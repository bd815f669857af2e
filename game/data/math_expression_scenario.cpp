/*
 * Evaluates scenario conditions against the state of the player's group. Names resolve either to
 * variable and function codes or to constant numbers taken from fixed lists and the game's
 * resource tables. Evaluation picks a function by argument count, and that function switches on
 * the code. Nearly all values are gathered by a few nested walkers that visit the group's zoos
 * and, within them, animals, staff, firms or cages, so the choice of walker decides what is
 * counted. Some walkers leave out animals that are inside a theater. Several monthly values also
 * depend on a mode, where 0 selects the current month and anything else the previous one.
 */
#include "game/data/math_expression_scenario.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/animals/unit_animal.h"
#include "game/data/disease_res.h"
#include "game/data/education_res.h"
#include "game/data/expression_names.h"
#include "game/data/expression_tokenizer.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/scenario_res.h"
#include "game/screens/photo/photo_collection.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/people/unit_staff.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// A script's number used as an id or count: scripts are player data, so a
// NaN or a value outside the type becomes 0 or the type's nearest end
// instead of an undefined conversion.
template <typename T>
T whole(float value) {
  // The clamp runs in double because a float cannot hold 2147483647 exactly: it would round up to
  // 2147483648, and casting that to int overflows. For std::int16_t, 40000 becomes 32767 and 2.9
  // becomes 2; for an unsigned type, -1 becomes 0.
  if (std::isnan(value)) return 0;
  const auto low = static_cast<double>(std::numeric_limits<T>::min());
  const auto high = static_cast<double>(std::numeric_limits<T>::max());
  return static_cast<T>(std::clamp(static_cast<double>(value), low, high));
}

// clang-format off
// Code = position + 2.
constexpr const char* SCENARIO_NAMES[] = {
    "total_animal_count", "total_animal_type_count", "total_animal_died_count", "total_star_animal_count",
    "total_staff_count", "total_cage_count", "total_open_train_station_count", "total_open_boat_station_count",
    "current_visitor_count", "avg_animal_happiness", "avg_zoo_rating", "avg_manager_skill", "avg_worker_skill",
    "avg_zkeeper_skill", "avg_variety_rating", "so_far_visitor_satis", "avg_hygiene_level", "avg_awareness",
    "avg_visitor_spending", "facility_variety_rating", "total_loan", "monthly_revenue", "monthly_profit",
    "avg_animal_comfort", "min_animal_comfort", "avg_animal_reputation_by_advertising",
    "avg_animal_reputation_by_sale", "avg_animal_reputation_by_performance", "avg_animal_reputation_by_see_animal",
    "max_train_station_length", "max_boat_station_length", "visitor_count_this_month", "visitor_count_so_far",
    "boat_station_used_count_so_far", "train_station_used_count_so_far", "max_animal_health",
    "is_all_education_research_complete", "is_all_enrichment_research_complete",
    "is_all_avail_and_researchable_items_built", "researched_animal_count", "researched_cure_count",
    "researched_education_count", "researched_visitor_item_count", "animal_count_in_animal_show", "has_photo",
    "animal_count", "animal_born_count", "animal_sold_count", "animal_sold_price", "item_count", "staff_count",
    "exhibit_count", "total_monthly_itemsale_profit", "total_monthly_itemsale_revenue", "has_animal_in_animal_show",
    "research_progress", "exhibit_count_with_animals", "min_comfort_of_animals",
};
// clang-format on

constexpr ExpressionConstant PHOTO_SUBJECTS[] = {
    {"photo_1_african_elephant", 1},
    {"photo_1_giraffe_eating", 2},
    {"photo_2_hippo", 4},
    {"photo_1_red_kangaroo", 8},
    {"photo_1_gorilla_carrying_a_baby_on_its_back", 16},
    {"photo_1_african_lion_roaring", 32},
    {"photo_1_mandrill_scratching", 64},
    {"photo_1_ostrich_sleeping", 128},
    {"photo_12_emperor_penguins_with_1_running", 256},
    {"photo_1_white_rhino", 512},
    {"photo_1_cheetah_drinking_water", 1024},
    {"photo_1_polar_bear_standing_and_looking_around", 2048},
};

// The sexes (by their letters), the age types and the research kinds.
constexpr ExpressionConstant PREFIXED_CONSTANTS[] = {
    {"GENDER_MALE", 77},  {"GENDER_FEMALE", 70},     {"GENDER_ANY", 0},
    {"AGE_TYPE_BABY", 0}, {"AGE_TYPE_ADULT", 1},     {"RESEARCH_ANIMAL", 0},
    {"RESEARCH_CURE", 1}, {"RESEARCH_EDUCATION", 2}, {"RESEARCH_ITEM", 4},
};

// The range covers the 58 entries of SCENARIO_NAMES, 2 + 58 - 1 = 59. A name added to the table
// needs LAST_CODE raised, or evaluate_node() hands its code to the operators.
constexpr std::uint16_t FIRST_CODE = 2, LAST_CODE = 59;
// animal_count stands at position 45 counting from 0, so its code is 47. The case numbers further
// down follow the same rule and shift if a name is inserted before them.
constexpr std::uint16_t CODE_ANIMAL_COUNT = 47;
constexpr std::int16_t PLAYER_GROUP = 1, ZOO_KEEPER_TYPE = 2, PLAYER_TYPE = 11;
constexpr std::uint8_t KIND_FLAG_ENRICHMENT = 4, KIND_FLAG_VISITOR = 2;
constexpr std::int16_t ENRICHMENT_CLASS = 5;
constexpr float RESEARCHED = 100.0f, NOT_IN_GAME = -2.0f;

// "ITEM_", "SUBSPEC_", "HUMAN_", "EDUCATION_" and "DISEASE_" followed by a
// name of their table (any case): its number when at least 1.
bool resolve_table_constant(ExpressionNode& node, const char* word) {
  // Returns what follows the prefix, or null when the word does not start with it. The prefix
  // itself must match in case.
  auto rest = [&](const char* prefix) -> const char* {
    const std::size_t n = std::strlen(prefix);
    return std::strncmp(word, prefix, n) == 0 ? word + n : nullptr;
  };
  // The prefixes differ in their first letter, so a word reaches at most one table. A table that
  // is not loaded or is empty is not searched, and the word then stays unresolved here.
  int found = 0;
  if (const char* r = rest("ITEM_"); r && item_res.is_loaded()) found = item_res.find_kind_by_code_or_name(r);
  if (const char* r = rest("SUBSPEC_"); !found && r && species_res.subspecies_count() > 0)
    found = species_res.find_subspecies(r);
  if (const char* r = rest("HUMAN_"); !found && r && human_res.count() > 0) found = human_res.find(r);
  if (const char* r = rest("EDUCATION_"); !found && r && education_res.count() > 0)
    found = education_res.find(r);
  if (const char* r = rest("DISEASE_"); !found && r && disease_res.count() > 0) found = disease_res.find(r);
  if (found < 1) return false;
  node.set_value(static_cast<float>(found));
  return true;
}

Group* player_group() { return group_array.get(PLAYER_GROUP); }

// Visits the zoos of the player's group. The walkers for animals, firms, staff and cages are built
// on it, so this is where zoos of other groups are kept out of their results.
template <class Work>
void for_each_zoo(Work work) {
  for (std::int32_t id = zoo_array.size(); id >= 1; --id)
    if (Zoo* zoo = zoo_array.get(id); zoo && zoo->group_id == PLAYER_GROUP) work(*zoo);
}

template <class Work>
void for_each_animal(Work work) {
  for_each_zoo([&](Zoo& zoo) {
    for (std::int32_t n = zoo.animal_count(); n >= 1; --n)
      if (UnitAnimal* a = zoo.animal(n)) work(*a);
  });
}

template <class Work>
void for_each_firm(Work work) {
  for_each_zoo([&](Zoo& zoo) {
    if (Firm* firm = zoo.firm()) work(*firm);
  });
}

template <class Work>
void for_each_staff(Work work) {
  for_each_zoo([&](Zoo& zoo) {
    for (std::int32_t n = zoo.staff_count(); n >= 1; --n)
      if (UnitStaff* s = zoo.staff(n)) work(*s);
  });
}

// An animal inside an animal theater is away from its cage.
bool in_theater(const UnitAnimal& a) {
  // An inside_item of 0 means the animal is in no item. The item's type is checked against the
  // table's range before it is used as an index.
  if (a.inside_item == 0) return false;
  const Item* item = item_array.get(a.inside_item);
  return item && item_res.is_loaded() && item->type >= 1 && item->type <= item_res.count() &&
         item_res[item->type].kind == ItemAnimalTheater::KIND;
}

template <class Work>
void for_each_present_animal(Work work) {
  for_each_animal([&](UnitAnimal& a) {
    if (!in_theater(a)) work(a);
  });
}

// The cages holding a present animal, each with its present animals.
template <class Work>
void for_each_cage(Work work) {
  for_each_zoo([&](Zoo& zoo) {
    // Cages whose animals are all away or absent are skipped, so the callback gets a list with at
    // least one animal. exhibits_of() relies on this: a test that all animals match would also
    // hold for an empty list.
    for (std::int32_t c = zoo.cage_array.size(); c >= 1; --c) {
      const Cage* cage = zoo.cage_array.get(c);
      if (!cage) continue;
      std::vector<UnitAnimal*> present;
      for (std::int32_t n = cage->animal_count(); n >= 1; --n)
        if (UnitAnimal* a = cage->animal(n); a && !in_theater(*a)) present.push_back(a);
      if (!present.empty()) work(present);
    }
  });
}

// Running average that gives 0 when nothing was added, which avoids a division by zero in a group
// with no animals, staff or firms.
struct Mean {
  float sum = 0.0f;
  int count = 0;
  void add(float v) { sum += v, ++count; }
  float value() const { return count > 0 ? sum / static_cast<float>(count) : 0.0f; }
};

// Averages the ability of the staff whose type passes the given test; with no such staff the
// result is 0.
float staff_skill(bool (*is_kind)(std::int16_t)) {
  Mean m;
  for_each_staff([&](UnitStaff& s) {
    if (is_kind(s.human_type())) m.add(s.ability());
  });
  return m.value();
}

bool is_manager_type(std::int16_t t) { return JobApplicant::is_manager(t); }
// Workers are what remains after managers, keepers, the player type and type 1 are taken out.
bool is_worker_type(std::int16_t t) {
  return !JobApplicant::is_manager(t) && t != ZOO_KEEPER_TYPE && t != PLAYER_TYPE && t != 1;
}
bool is_keeper_type(std::int16_t t) { return t == ZOO_KEEPER_TYPE; }

// The largest research state of a subject over the player's firms.
float best_research(int kind, std::int32_t id) {
  // Starting at -1 means a firm that reports NOT_IN_GAME (-2) leaves the result at -1, while
  // having no firm at all gives 0. Callers that need a progress value must clamp it, as
  // research_progress_of() does.
  float best = -1.0f;
  bool any = false;
  for_each_firm([&](Firm& f) {
    any = true;
    best = std::max(best, f.research_progress(kind, id));
  });
  return any ? best : 0.0f;
}

bool researched_by_some_firm(int kind, std::int32_t id) { return best_research(kind, id) >= RESEARCHED; }

// Every subject 1..n of the kind is researched or not in this game.
float all_complete(int kind, int n, bool (*counts)(int)) {
  // One firm below 100 on one subject is enough to fail, so all the group's firms must be done,
  // whereas researched_by_some_firm() needs only one. States of 100 and -2 pass, and adding one of
  // 40 gives 0. With no firm, or no subject that counts, the result is 1.
  bool complete = true;
  for (int id = 1; id <= n && complete; ++id) {
    if (!counts(id)) continue;
    for_each_firm([&](Firm& f) {
      const float state = f.research_progress(kind, id);
      if (state != NOT_IN_GAME && state < RESEARCHED) complete = false;
    });
  }
  return complete ? 1.0f : 0.0f;
}

bool kind_has_flag(std::int16_t type, std::uint8_t flag) {
  // Both the type and the kind it leads to are range checked before indexing, so out-of-range
  // types, such as 0, simply give false.
  if (!item_res.is_loaded() || type < 1 || type > item_res.count()) return false;
  const std::int16_t kind = item_res[type].kind;
  return kind >= 1 && kind <= item_res.kind_count() && (item_res.kind_info(kind).flags & flag) != 0;
}

bool is_enrichment_type(int type) {
  // Indexes the item table directly, so the caller must pass a type from 1 to count() with the
  // table loaded. The caller in variable_3() tests is_loaded() first for this reason.
  return item_res[type].item_class == ENRICHMENT_CLASS ||
         kind_has_flag(static_cast<std::int16_t>(type), KIND_FLAG_ENRICHMENT);
}

// Every entry of the running scenario's four item lists is built.
float all_listed_items_built() {
  const Scenario* s = scenario_res.find_number(game.scenario_number);
  // Outside a scenario, or when its record is not found, there is nothing to build and the
  // condition counts as met.
  if (game.scenario_number < 1 || !s) return 1.0f;
  // A requirement is either a single item type or a whole item kind, and by_kind says how to read
  // number. marked keeps a second matching item from counting towards the same entry.
  struct Entry {
    std::int16_t number;
    bool by_kind;
    bool marked = false;
  };
  std::vector<Entry> entries;
  auto need_types = [&](const std::vector<std::int16_t>& list) {
    for (const std::int16_t t : list)
      if (kind_has_flag(t, KIND_FLAG_VISITOR)) entries.push_back({t, false});
  };
  auto need_kinds = [&](const std::vector<std::int16_t>& list) {
    for (const std::int16_t k : list)
      if (k >= 1 && item_res.is_loaded() && k <= item_res.kind_count() &&
          (item_res.kind_info(k).flags & KIND_FLAG_VISITOR))
        entries.push_back({k, true});
  };
  // Entries without the visitor flag were dropped while collecting, so they do not hold back
  // completion. A type named in both the available and the research list makes two entries.
  need_types(s->items_available);
  need_types(s->items_research);
  need_kinds(s->item_kinds_available);
  need_kinds(s->item_kinds_research);
  const std::size_t needed = entries.size();
  if (needed == 0) return 1.0f;
  std::size_t marks = 0;
  for (std::int32_t id = item_array.size(); id >= 1; --id) {
    const Item* item = item_array.get(id);
    // This test also proves the item's type is within the table, which the kind lookup in the loop
    // below depends on.
    if (!item || !kind_has_flag(item->type, KIND_FLAG_VISITOR)) continue;
    const Zoo* zoo = zoo_array.get(item->zoo_id);
    if (!zoo || zoo->group_id != PLAYER_GROUP) continue;
    // The loop does not stop at the first match, so one building can satisfy several entries: its
    // own type, its kind, and duplicates of either.
    for (Entry& e : entries)
      if (!e.marked && e.number == (e.by_kind ? item_res[item->type].kind : item->type)) {
        e.marked = true;
        // Each entry is marked once, so reaching needed means all are built and the remaining
        // items need not be looked at.
        if (++marks >= needed) return 1.0f;
      }
  }
  return 0.0f;
}

// Theater animals trained for the show and not among its performers.
template <class Work>
void for_each_show_animal(Work work) {
  for_each_animal([&](UnitAnimal& a) {
    // Both conditions must hold: the animal is inside a theater and its training level has reached
    // 100, so 99.9 is not enough.
    if (!in_theater(a) || a.training_level < 100.0f) return;
    work(a);
  });
}

// The subspecies flag tables: 42 entries, or more when the table grew.
std::vector<bool> species_flags() {
  // The flags are indexed by subspecies number, which starts at 1, hence the extra entry: 50
  // subspecies need 51 flags, while 30 still get 42.
  return std::vector<bool>(static_cast<std::size_t>(std::max(42, species_res.subspecies_count() + 1)), false);
}

// Declared ahead because the three functions form a chain: variable() handles codes 2 to 11,
// variable_2() 12 to 30 and variable_3() 31 to 45, each passing what it does not know to the next.
// The last one returns 0.
float variable_2(std::uint16_t code, std::uint8_t mode, Group* group);
float variable_3(std::uint16_t code, std::uint8_t mode, Group* group);

float variable(std::uint16_t code, std::uint8_t mode) {
  Group* group = player_group();
  switch (code) {
    case 2: {
      float n = 0;
      for_each_zoo([&](Zoo& z) { n += static_cast<float>(z.animal_count()); });
      return n;
    }
    case 3: {
      // One flag per subspecies makes repeated animals count once: animals of subspecies 4, 4 and
      // 9 give 2. Numbers outside the table are ignored.
      std::vector<bool> seen = species_flags();
      for_each_animal([&](UnitAnimal& a) {
        if (a.subspecies() >= 0 && static_cast<std::size_t>(a.subspecies()) < seen.size())
          seen[static_cast<std::size_t>(a.subspecies())] = true;
      });
      return static_cast<float>(std::count(seen.begin(), seen.end(), true));
    }
    case 4:
      return group ? static_cast<float>(group->counts.deaths(true) + group->counts.deaths(false)) : 0.0f;
    case 5: {
      float n = 0;
      for_each_animal([&](UnitAnimal& a) { n += a.reputation() >= 100.0f ? 1.0f : 0.0f; });
      return n;
    }
    case 6: {
      float n = 0;
      for_each_zoo([&](Zoo& z) { n += static_cast<float>(z.staff_count()); });
      return n;
    }
    case 7: {
      float n = 0;
      // Only cages with an animal present reach the callback, so an empty cage, or one whose
      // animals are all in a theater, is not counted.
      for_each_cage([&](const std::vector<UnitAnimal*>&) { ++n; });
      return n;
    }
    case 8: {
      float n = 0;
      for_each_zoo([&](Zoo& z) {
        for (std::int32_t i = z.train_station_count(); i >= 1; --i)
          if (ItemTrainStation* t = z.train_station(i); t && t->is_open()) ++n;
      });
      return n;
    }
    case 9: {
      float n = 0;
      for_each_zoo([&](Zoo& z) {
        for (std::int32_t i = z.boat_station_count(); i >= 1; --i)
          if (ItemBoatRide* b = z.boat_ride(i); b && b->is_open()) ++n;
      });
      return n;
    }
    case 10: {
      float n = 0;
      for_each_zoo([&](Zoo& z) { n += static_cast<float>(z.visitor_count()); });
      return n;
    }
    case 11: {
      // Animals in a theater are left out of this average, as they are for the comfort values,
      // while the total count in case 2 includes them.
      Mean m;
      for_each_present_animal([&](UnitAnimal& a) { m.add(a.happiness()); });
      return m.value();
    }
    default:
      return variable_2(code, mode, group);
  }
}

float variable_2(std::uint16_t code, std::uint8_t mode, Group* group) {
  Mean m;
  switch (code) {
    case 12:
      for_each_firm([&](Firm& f) { m.add(f.zoo_rating()); });
      return m.value();
    case 13:
      return staff_skill(is_manager_type);
    case 14:
      return staff_skill(is_worker_type);
    case 15:
      return staff_skill(is_keeper_type);
    case 16:
      for_each_firm([&](Firm& f) { m.add(f.variety_rating()); });
      return m.value();
    case 17:
      // This walks the group's own list of firms instead of going through its zoos, so it needs
      // the group to exist.
      if (group)
        for (int i = 1; i <= group->firm_count(); ++i)
          if (const Firm* f = group->firm(i)) m.add(f->visitor_satisfaction());
      return m.value();
    case 18:
      for_each_firm([&](Firm& f) { m.add(f.hygiene_level()); });
      return m.value();
    case 19:
      for_each_firm([&](Firm& f) { m.add(f.awareness()); });
      return m.value();
    case 20:
      if (!group) return 0.0f;
      // Mode 0 takes the group's own figure for spending, and other modes read the previous month
      // from the recorded series.
      return mode == 0 ? group->visitor_spending()
                       : group->series_value(FIRM_SERIES_SPENDING, CURRENT_MONTH - 1);
    case 21:
      return group ? group->series_value(FIRM_SERIES_FACILITY_VARIETY,
                                         mode == 0 ? CURRENT_MONTH : CURRENT_MONTH - 1)
                   : 0.0f;
    case 22:
      return group ? group->loan() : 0.0f;
    case 23:
      if (!group) return 0.0f;
      return mode == 0 ? group->blended_month_income() : group->last_month_income();
    case 24:
      if (!group) return 0.0f;
      // Profit is income minus expense, and both sides must come from the same period: blended
      // figures for mode 0, last month's for the others.
      return mode == 0 ? group->blended_month_income() - group->blended_month_expense()
                       : group->last_month_income() - group->last_month_expense_total();
    case 25:
      for_each_present_animal([&](UnitAnimal& a) { m.add(a.comfort()); });
      return m.value();
    case 26: {
      // The search starts from 100, so any tells a true 100 apart from having no animal present,
      // which gives 0.
      float least = 100.0f;
      bool any = false;
      for_each_present_animal([&](UnitAnimal& a) {
        least = std::min(least, a.comfort());
        any = true;
      });
      return any ? least : 0.0f;
    }
    case 27:
      // The reputation averages use all animals, including those in a theater.
      for_each_animal([&](UnitAnimal& a) { m.add(a.advertising_reputation); });
      return m.value();
    case 28:
      for_each_animal([&](UnitAnimal& a) { m.add(a.sales_reputation); });
      return m.value();
    case 29:
      for_each_animal([&](UnitAnimal& a) { m.add(a.performance_reputation); });
      return m.value();
    case 30:
      for_each_animal([&](UnitAnimal& a) { m.add(a.seen_reputation); });
      return m.value();
    default:
      return variable_3(code, mode, group);
  }
}

float variable_3(std::uint16_t code, std::uint8_t mode, Group* group) {
  switch (code) {
    case 31: {
      float most = 0.0f;
      for_each_zoo([&](Zoo& z) {
        // Stations count whether or not they are open, unlike in case 8. The result is the largest
        // number of track pieces, or 0 without a station.
        for (std::int32_t i = z.train_station_count(); i >= 1; --i)
          if (ItemTrainStation* t = z.train_station(i))
            most = std::max(most, static_cast<float>(t->track_piece_count()));
      });
      return most;
    }
    case 32: {
      float most = 0.0f;
      for_each_zoo([&](Zoo& z) {
        for (std::int32_t i = z.boat_station_count(); i >= 1; --i)
          if (ItemBoatRide* b = z.boat_ride(i))
            most = std::max(most, static_cast<float>(b->piece_count(true)));
      });
      return most;
    }
    case 33:
      return group ? group->counts.visitors_admitted(mode == 0 ? CURRENT_MONTH : CURRENT_MONTH - 1) : 0.0f;
    case 34:
      return group ? static_cast<float>(group->counts.admitted_total()) : 0.0f;
    case 35:
      // The argument selects the ride: 1 for boats here, 0 for trains in the next case.
      return group ? static_cast<float>(group->counts.rides_total(1)) : 0.0f;
    case 36:
      return group ? static_cast<float>(group->counts.rides_total(0)) : 0.0f;
    case 37: {
      // The highest health value found, with 1 as the floor, so a group without animals reads 1.
      int worst = 1;
      for_each_animal([&](UnitAnimal& a) { worst = std::max(worst, static_cast<int>(a.health)); });
      return static_cast<float>(worst);
    }
    case 38:
      return all_complete(RESEARCH_EDUCATION, education_res.count(), [](int) { return true; });
    case 39:
      // The loaded test comes first because is_enrichment_type() indexes the table unchecked. An
      // unloaded table has nothing left to research and reads 1.
      return item_res.is_loaded()
                 ? all_complete(RESEARCH_ITEM, item_res.count(), [](int t) { return is_enrichment_type(t); })
                 : 1.0f;
    case 40:
      return all_listed_items_built();
    case 41: {
      float n = 0;
      const int last = std::min(species_res.subspecies_count(), static_cast<int>(species_flags().size()) - 1);
      // A subspecies counts once however many firms have finished it, since the best progress
      // among them is compared with 100.
      for (int s = 1; s <= last; ++s) n += researched_by_some_firm(RESEARCH_SUBSPECIES, s) ? 1.0f : 0.0f;
      return n;
    }
    case 42: {
      float n = 0;
      for (int d = 1; d <= disease_res.count(); ++d)
        n += researched_by_some_firm(RESEARCH_DISEASE, d) ? 1.0f : 0.0f;
      return n;
    }
    case 43: {
      float n = 0;
      for (int e = 1; e <= education_res.count(); ++e)
        n += researched_by_some_firm(RESEARCH_EDUCATION, e) ? 1.0f : 0.0f;
      return n;
    }
    case 44: {
      float n = 0;
      // The loaded test is part of the loop condition, so the count stays 0 when there is no item
      // table.
      for (int t = 1; item_res.is_loaded() && t <= item_res.count(); ++t)
        if (kind_has_flag(static_cast<std::int16_t>(t), KIND_FLAG_VISITOR) &&
            researched_by_some_firm(RESEARCH_ITEM, t))
          ++n;
      return n;
    }
    case 45: {
      float n = 0;
      for_each_show_animal([&](UnitAnimal&) { ++n; });
      return n;
    }
    default:
      return 0.0f;
  }
}

// An animal of the subspecies, of the gender unless it is 0, and when an
// age type is given, grown exactly when the age type is not 0.
float animal_count(float subspecies, float gender, const float* age_type) {
  // Gender is compared as a letter code: 77 for male and 70 for female. animal_count(s, 70, 0)
  // counts young females of subspecies s, and a gender of 0 accepts both. A null age_type accepts
  // all ages, and a value such as 2 means adult.
  const auto s = whole<std::int16_t>(subspecies);
  const auto g = whole<int>(gender);
  float n = 0;
  for_each_animal([&](UnitAnimal& a) {
    if (a.subspecies() != s) return;
    if (g != 0 && a.sex_letter != g) return;
    if (age_type && (a.is_adult != 0) != (whole<int>(*age_type) != 0)) return;
    ++n;
  });
  return n;
}

float goods_sum(float goods_class, std::uint8_t mode, bool profit) {
  // Adds up margin or revenue over the goods whose kind equals the argument. A non-zero mode is
  // passed to the counters as true.
  const Group* group = player_group();
  if (!group) return 0.0f;
  float sum = 0.0f;
  for (int g = 1; g <= goods_res.count(); ++g)
    if (goods_res.record(static_cast<std::int16_t>(g)).kind == whole<int>(goods_class)) {
      const auto n = static_cast<std::int16_t>(g);
      sum += profit ? group->counts.goods_margin(n, mode != 0) : group->counts.goods_revenue(n, mode != 0);
    }
  return sum;
}

float exhibits_of(std::int16_t subspecies) {
  float n = 0;
  for_each_cage([&](const std::vector<UnitAnimal*>& present) {
    // A cage counts only if all its present animals are of the subspecies; one animal of another
    // subspecies rules it out. Animals away in a theater do not affect the result.
    if (std::all_of(present.begin(), present.end(),
                    [&](const UnitAnimal* a) { return a->subspecies() == subspecies; }))
      ++n;
  });
  return n;
}

float function_1(std::uint16_t code, float argument, std::uint8_t mode) {
  const Group* group = player_group();
  // Ids are narrowed to 16 bits here, so oversized numbers end up at 32767 instead of wrapping
  // round to some other id.
  const auto a = whole<std::int16_t>(argument);
  switch (code) {
    case 46:
      // Photo subjects are single-bit values from 1 to 2048, so the argument is converted to an
      // unsigned number separately instead of using the narrowed id.
      return current_photo_collection.has_subject(whole<std::uint32_t>(argument)) ? 1.0f : 0.0f;
    case 48:
      return group ? static_cast<float>(group->counts.births(a)) : 0.0f;
    case 49:
      // With one argument, sales of young and grown animals are added together; the two-argument
      // form in function_2() picks one of them.
      return group ? static_cast<float>(group->counts.animals_sold(a, true) +
                                        group->counts.animals_sold(a, false))
                   : 0.0f;
    case 50:
      return group ? group->counts.sale_proceeds(a, true) + group->counts.sale_proceeds(a, false) : 0.0f;
    case 51: {
      float n = 0;
      for (std::int32_t id = item_array.size(); id >= 1; --id) {
        const Item* item = item_array.get(id);
        if (!item || item->type < 1 || !item_res.is_loaded() || item->type > item_res.count()) continue;
        // The item array is walked directly, so the owner must be checked here: items of other
        // groups' zoos, or of no zoo, do not count.
        const Zoo* zoo = zoo_array.get(item->zoo_id);
        if (zoo && zoo->group_id == PLAYER_GROUP && item_res[item->type].kind == a) ++n;
      }
      return n;
    }
    case 52: {
      float n = 0;
      for_each_staff([&](UnitStaff& s) { n += s.human_type() == a ? 1.0f : 0.0f; });
      return n;
    }
    case 53:
      return exhibits_of(a);
    case 54:
      return goods_sum(argument, mode, true);
    case 55:
      return goods_sum(argument, mode, false);
    case 56: {
      bool found = false;
      for_each_show_animal([&](UnitAnimal& animal) { found = found || animal.subspecies() == a; });
      return found ? 1.0f : 0.0f;
    }
    default:
      return 0.0f;
  }
}

float research_progress_of(int kind, std::int32_t id);

float function_2(std::uint16_t code, float first, float second) {
  const Group* group = player_group();
  const auto a = whole<std::int16_t>(first);
  // The counters take a flag for young animals, the opposite of the script's age type, hence the
  // negation below: an age type of 1 passes false.
  const bool adults = whole<int>(second) != 0;
  switch (code) {
    case CODE_ANIMAL_COUNT:
      return animal_count(first, second, nullptr);
    case 49:
      return group ? static_cast<float>(group->counts.animals_sold(a, !adults)) : 0.0f;
    case 50:
      return group ? group->counts.sale_proceeds(a, !adults) : 0.0f;
    case 57:
      return research_progress_of(whole<int>(first), whole<std::int32_t>(second));
    default:
      return 0.0f;
  }
}

float research_progress_of(int kind, std::int32_t id) {
  if (kind >= RESEARCH_SUBSPECIES && kind <= RESEARCH_EDUCATION)
    return std::max(0.0f, best_research(kind, id));
  if (kind != RESEARCH_ITEM || !item_res.is_loaded()) return 0.0f;
  float best = 0.0f;
  // For items the id names a kind, not a type, so the best progress among the kind's types is
  // used. Types at 30 and 70 give 70, and the search ends at the first one that reaches 100.
  for (int t = 1; t <= item_res.count(); ++t) {
    if (item_res[t].kind != id) continue;
    best = std::max(best, best_research(RESEARCH_ITEM, t));
    if (best >= RESEARCHED) return RESEARCHED;
  }
  return best;
}

float function_7(std::uint16_t code, const float* arguments) {
  // The caller must supply seven arguments, which evaluate_node() ensures by coming here only for
  // an argument count of 7. Unused places are filled with 0.
  std::int16_t wanted[7];
  for (int i = 0; i < 7; ++i) wanted[i] = whole<std::int16_t>(arguments[i]);
  if (code == 58) {
    float n = 0;
    for_each_cage([&](const std::vector<UnitAnimal*>& present) {
      bool found[7];
      // Places holding 0 count as found from the start. With 3, 5 and five zeros, a cage holding
      // subspecies 3, 5 and 9 counts and one holding only 3 does not. Seven zeros accept any cage
      // with an animal present.
      for (int i = 0; i < 7; ++i) found[i] = wanted[i] == 0;
      for (const UnitAnimal* a : present)
        for (int i = 0; i < 7; ++i)
          if (!found[i] && wanted[i] == a->subspecies()) found[i] = true;
      if (std::all_of(std::begin(found), std::end(found), [](bool f) { return f; })) ++n;
    });
    return n;
  }
  if (code == 59) {
    float least = 100.0f;
    bool any = false;
    for_each_present_animal([&](UnitAnimal& a) {
      for (const std::int16_t w : wanted)
        if (w != 0 && w == a.subspecies()) {
          least = std::min(least, a.comfort());
          any = true;
          // Leaves the callback for this animal only, since a further match in the list could not
          // change the minimum. The walk goes on with the next animal.
          return;
        }
    });
    return any ? least : 0.0f;
  }
  return 0.0f;
}
}  // namespace

bool MathExpressionScenario::resolve_name(ExpressionNode& node, const ExpressionToken& token) {
  // Variables and functions are tried before constants, and the operators last. The constants
  // below store a number in the node and return false, while a code returns true.
  if (const std::uint16_t code = expression_name_code(SCENARIO_NAMES, token.text)) {
    node.set_code(code);
    return true;
  }
  if (resolve_constant(node, token.text, PHOTO_SUBJECTS) ||
      resolve_constant(node, token.text, PREFIXED_CONSTANTS) || resolve_table_constant(node, token.text) ||
      resolve_health_constant(node, token.text))
    return false;
  return resolve_operator(node, token);
}

float MathExpressionScenario::evaluate_node(const ExpressionNode& node, const float* arguments) {
  // Codes outside 2 to 59 belong to the shared operators. The node kind is tested first, so code()
  // is read only from a node that holds one.
  if (node.kind != NODE_CODE || node.code() < FIRST_CODE || node.code() > LAST_CODE)
    return apply_operator(node, arguments);
  // A code called with an argument count that does not suit it reads 0: item_count without an
  // argument passes through the variable chain and comes out as 0.
  switch (node.argument_count) {
    case 0:
      return variable(node.code(), mode);
    case 1:
      return function_1(node.code(), arguments[0], mode);
    case 2:
      return function_2(node.code(), arguments[0], arguments[1]);
    case 3:
      return node.code() == CODE_ANIMAL_COUNT ? animal_count(arguments[0], arguments[1], &arguments[2])
                                              : 0.0f;
    case 7:
      return function_7(node.code(), arguments);
    default:
      return 0.0f;
  }
}
