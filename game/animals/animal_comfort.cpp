// Comfort: how well the cage suits the animal, from eight factor scores A to
// H. Each factor is cached until its stale bit is set again by a change of
// the cage, its items or its animals.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/cage_slot_watch.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/sector_watch.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_sector.h"

namespace {

constexpr std::int16_t KIND_DROPPINGS = 62;

// The weight of an item or terrain that has none in the data scales nothing.
float ratio(float part, float whole) { return whole != 0.0f ? part / whole : 0.0f; }

// Sorts a value into class 1, 2 or 3; both limits belong to the lower class. Factor C compares two
// such classes, so their difference is 0, 1 or 2.
int stiffness_class(float x) {
  const AnimalSettings& k = unit_constants.animal;
  return x <= k.stiflvll ? 1 : x <= k.stiflvlh ? 2 : 3;
}

// The map test must come first, because zoo.cell() is dereferenced straight after it.
bool cell_in_cage(const Zoo& zoo, const Cage& cage, int x, int z) {
  return zoo.in_map(x, z) && zoo.cell(x, z)->area_id() == static_cast<std::uint16_t>(cage.area_id);
}

bool in_theater(UnitAnimal& a) { return a.animal_theater() != nullptr; }

// Every item of the chosen sector lists whose first cell lies in the cage,
// each once: the sectors under the cage's bounds are read instead of the
// whole zoo, and an item counts in the sector of its first cell only.
template <class Visit>
void for_items_in_cage(Zoo& zoo, const Cage& cage, bool solid_only, Visit visit) {
  constexpr int SIDE = 1 << ZooSector::SHIFT;
  const int x1 = std::max<int>(cage.x1, 0), y1 = std::max<int>(cage.y1, 0);
  const int x2 = std::min<int>(cage.x2, zoo.width - 1), y2 = std::min<int>(cage.y2, zoo.height - 1);
  // Starting at the corner of the sector that holds the cage's first cell takes in sectors the
  // bounds cover only in part. The bounds were raised to 0 beforehand, so the division rounds
  // down.
  for (int sx = (x1 / SIDE) * SIDE; sx <= x2; sx += SIDE)
    for (int sy = (y1 / SIDE) * SIDE; sy <= y2; sy += SIDE) {
      const ZooSector& sector = zoo.sector(sx, sy);
      for (const bool solid : {true, false}) {
        if (!solid && solid_only) continue;
        for (std::int32_t n = 1; n <= sector.item_count(solid); ++n) {
          const Item* item = sector.item(n, solid);
          if (!item || item->x1 / SIDE * SIDE != sx || item->z1 / SIDE * SIDE != sy) continue;
          if (item->x1 < x1 || item->x1 > x2 || item->z1 < y1 || item->z1 > y2) continue;
          // The bounds are only a rectangle; cells of another area can lie inside it, so the
          // cell's own area id decides.
          if (cell_in_cage(zoo, cage, item->x1, item->z1)) visit(*item);
        }
      }
    }
}

// What the comfort of a cage's animals reads of the items under it: the
// kind of each solid item, and the droppings among all. Every change of an
// item anywhere makes each animal take its comfort anew, and each of a
// cage's animals read the same items; kept while no sector list, cell area
// or cage slot changed and the cage kept its bounds.
struct CageItems {
  // Both pointers serve only as part of the key: they are compared with the caller's zoo and cage,
  // never followed, so an entry may outlast what it was taken from.
  const Zoo* zoo = nullptr;
  const Cage* cage = nullptr;
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0, height = 0;
  std::uint64_t sectors = 0, cages = 0;
  std::uint32_t cells = 0;
  // The two results are filled separately on first demand. The flags are needed because an empty
  // list and a count of 0 are valid answers.
  bool kinds_known = false, droppings_known = false;
  std::vector<std::int16_t> solid_kinds;  // item_res kinds
  std::int32_t droppings = 0;
};

// Finds the cage's entry and empties it when any part of its key differs, leaving the callers to
// fill what they need. The reference points into a growing vector, so it must not be held across a
// call for another cage.
CageItems& cage_items(Zoo& zoo, const Cage& cage) {
  static std::vector<CageItems> kept;  // by area id
  // A negative area id falls back to slot 0; cages sharing a slot are told apart by the cage
  // pointer in the key and merely displace each other.
  const auto slot = static_cast<std::size_t>(std::max<std::int16_t>(cage.area_id, 0));
  if (slot >= kept.size()) kept.resize(slot + 1);
  CageItems& k = kept[slot];
  if (k.zoo != &zoo || k.cage != &cage || k.x1 != cage.x1 || k.y1 != cage.y1 || k.x2 != cage.x2 ||
      k.y2 != cage.y2 || k.width != zoo.width || k.height != zoo.height || k.sectors != sector_watch_epoch ||
      k.cages != cage_slot_watch_epoch || k.cells != encounter_areas.cell_epoch()) {
    // The new key is stored with both flags down. The old vector is moved through the temporary so
    // that its memory is reused, which is why it still has to be cleared afterwards.
    k = CageItems{&zoo,
                  &cage,
                  cage.x1,
                  cage.y1,
                  cage.x2,
                  cage.y2,
                  zoo.width,
                  zoo.height,
                  sector_watch_epoch,
                  cage_slot_watch_epoch,
                  encounter_areas.cell_epoch(),
                  false,
                  false,
                  std::move(k.solid_kinds),
                  0};
    k.solid_kinds.clear();
  }
  return k;
}

const std::vector<std::int16_t>& solid_kinds_in(Zoo& zoo, const Cage& cage) {
  CageItems& k = cage_items(zoo, cage);
  if (!k.kinds_known) {
    for_items_in_cage(zoo, cage, true, [&k](const Item& item) { k.solid_kinds.push_back(item_res[item.type].kind); });
    k.kinds_known = true;
  }
  return k.solid_kinds;
}

// The copy comes from malloc because the setters below release the lists with std::free. An empty
// list and a failed allocation both give null.
std::int16_t* copy_list(const std::vector<std::int16_t>& v) {
  if (v.empty()) return nullptr;
  auto* out = static_cast<std::int16_t*>(std::malloc(v.size() * sizeof(std::int16_t)));
  if (out) std::memcpy(out, v.data(), v.size() * sizeof(std::int16_t));
  return out;
}

}  // namespace

// Stretches the range from bias to 100 over 0 to 100: with a bias of 40, a value of 70 becomes 30
// / 60 * 100 = 50, and 40 or less becomes 0. A bias of 100 or more would make the divisor zero or
// negative, so then only a full value counts.
float comfort_bias(float value, float bias) {
  if (bias >= 100.0f) return value >= 100.0f ? 100.0f : 0.0f;
  return std::clamp((value - bias) / (100.0f - bias) * 100.0f, 0.0f, 100.0f);
}

// Replaces the animal's own copy of the list. The old one is freed first, so the caller must not
// pass the animal's current list. The count is set only once the copy exists, so a null list goes
// with a count of 0.
void UnitAnimal::set_missing_items(const std::int16_t* items, int count) {
  std::free(missing_items);
  missing_items = nullptr;
  missing_item_count = 0;
  if (count <= 0) return;
  missing_items = copy_list(std::vector<std::int16_t>(items, items + count));
  if (missing_items) missing_item_count = static_cast<std::int16_t>(count);
}

void UnitAnimal::set_missing_terrains(const std::int16_t* terrains, int count) {
  std::free(missing_terrains);
  missing_terrains = nullptr;
  missing_terrain_count = 0;
  if (count <= 0) return;
  missing_terrains = copy_list(std::vector<std::int16_t>(terrains, terrains + count));
  if (missing_terrains) missing_terrain_count = static_cast<std::int16_t>(count);
}

// Refreshes the factors whose stale bits are set, then blends all eight into one weighted mean.
// With no bit set the cached total is returned, so whatever changes a factor's input must set its
// bit.
float UnitAnimal::comfort() {
  if (comfort_stale == 0) return comfort_cache;
  const AnimalSettings& k = unit_constants.animal;
  float score[COMFORT_FACTORS];
  for (int f = 0; f < COMFORT_FACTORS; ++f)
    score[f] = (comfort_stale & (1u << f)) ? recompute_comfort_factor(f) : comfort_factor[f];
  const Subspecies* s = subspecies_record();
  const float shyness = s ? s->shyness : 0.0f;
  const float weights[7] = {k.comforta, k.comfortb, k.comfortc, k.comfortd,
                            k.comforte, k.comfortf, k.comfortg};
  // Factor H weighs in proportion to shyness. With seven weights of 1, comforth 6 and shyness 50,
  // the sum is 7 + 3 = 10, so each of the others gets 0.1 and H the remaining 0.3.
  float sum = k.comforth * shyness / 100.0f;
  for (float w : weights) sum += w;
  // A zero weight sum would divide by zero: every weight is then 0.
  const float scale = sum != 0.0f ? 1.0f / sum : 0.0f;
  float total = 0.0f, rest = 1.0f;
  for (int f = 0; f < 7; ++f) {
    total += weights[f] * scale * score[f];
    rest -= weights[f] * scale;
  }
  // H takes what the other seven leave of 1; the clamp absorbs rounding. With a zero scale nothing
  // was subtracted and rest is still 1, so H must be set to 0 explicitly.
  const float weight_h = scale != 0.0f ? std::clamp(rest, 0.0f, 1.0f) : 0.0f;
  total += weight_h * score[FACTOR_H];
  comfort_cache = total;
  comfort_stale = 0;
  return comfort_cache;
}

float UnitAnimal::comfort_factor_a() { return recompute_comfort_factor(FACTOR_A); }
float UnitAnimal::comfort_factor_b() { return recompute_comfort_factor(FACTOR_B); }
float UnitAnimal::comfort_factor_c() { return recompute_comfort_factor(FACTOR_C); }
float UnitAnimal::comfort_factor_d() { return recompute_comfort_factor(FACTOR_D); }
float UnitAnimal::comfort_factor_e() { return recompute_comfort_factor(FACTOR_E); }
float UnitAnimal::comfort_factor_f() { return recompute_comfort_factor(FACTOR_F); }
float UnitAnimal::comfort_factor_g() { return recompute_comfort_factor(FACTOR_G); }
float UnitAnimal::comfort_factor_h() { return recompute_comfort_factor(FACTOR_H); }

namespace {

// Factor A: the liked items the cage holds against what its users need.
float liked_items(const Subspecies& s, Zoo& zoo, const Cage& cage, std::vector<std::int16_t>& missing) {
  int count[Subspecies::LIKE_ITEM_SLOTS] = {};
  int users[Subspecies::LIKE_ITEM_SLOTS] = {};
  // like_item_index() counts from 1 and gives 0 for a kind the subspecies does not like, hence the
  // d - 1.
  for (const std::int16_t kind : solid_kinds_in(zoo, cage))
    if (const int d = s.like_item_index(kind)) ++count[d - 1];
  // An entry's users are the animals here whose own subspecies likes that kind too, whatever their
  // subspecies. Animals performing in a theater do not count.
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n) {
    UnitAnimal* mate = cage.animal(n);
    const Subspecies* ms = mate ? mate->subspecies_record() : nullptr;
    if (!ms || in_theater(*mate)) continue;
    for (int e = 0; e < s.like_item_count; ++e)
      if (ms->like_item_index(s.like_item[e].kind())) ++users[e];
  }
  float a = 0.0f;
  for (int e = 0; e < s.like_item_count; ++e) {
    const LikedItem& entry = s.like_item[e];
    // The need grows with the users or with the cage's cells. For 10 users at 4 per item it is
    // 2.5: one item earns 1 / 2.5 = 0.4 of the weight, and the kind is reported missing until
    // there are three. A zero divisor makes the need 0 and skips the entry.
    const float base = entry.by_count() ? static_cast<float>(users[e]) : static_cast<float>(cage.cell_count);
    const float need = ratio(base, entry.second);
    if (need == 0.0f) continue;
    if (need > static_cast<float>(count[e])) missing.push_back(entry.kind());
    a += std::min(1.0f, static_cast<float>(count[e]) / need) * entry.weight;
  }
  return std::min(a, 100.0f);
}

// Factor B: the liked terrain shares of the cage.
float liked_terrain(const Subspecies& s, const Cage& cage, std::vector<std::int16_t>& missing) {
  const float area = static_cast<float>(cage.cell_count);
  float b = 0.0f;
  for (int e = 0; e < s.like_terrain_count; ++e) {
    const LikedTerrain& t = s.like_terrain[e];
    const float have = static_cast<float>(cage.census_count(t.terrain_class));
    // In a cage of 100 cells a share of 0.4 needs 40 cells; 20 of them earn half, 0.5 * 0.4 * 100
    // = 20 points. The zero test also keeps an area of 0 from reaching the division below.
    const float need = area * t.share;
    if (need == 0.0f) continue;
    // A share off by more than 0.05 in either direction lists the class, as does having none of
    // it.
    if (have == 0.0f || std::fabs(t.share - have / area) > 0.05f) missing.push_back(t.terrain_class);
    b += std::min(1.0f, have / need) * t.share * 100.0f;
  }
  return std::min(b, 100.0f);
}

// Reads both the solid and the other item lists, unlike solid_kinds_in(), and keeps the count in
// the same entry, so the cage's animals share one walk.
std::int32_t droppings_in(Zoo& zoo, const Cage& cage) {
  CageItems& k = cage_items(zoo, cage);
  if (!k.droppings_known) {
    std::int32_t n = 0;
    for_items_in_cage(zoo, cage, false, [&n](const Item& item) { n += item.type_codes().kind == KIND_DROPPINGS; });
    k.droppings = n;
    k.droppings_known = true;
  }
  return k.droppings;
}

std::int32_t animals_counted(const Cage& cage) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= cage.animal_count(); ++i)
    if (UnitAnimal* a = cage.animal(i); a && !in_theater(*a)) ++n;
  return n;
}

}  // namespace

// Works out one factor if its bit is stale, stores it and clears that bit alone. Without a
// subspecies, zoo or cage the raw score is 0. Factors A to F and H pass their score through
// comfort_bias() with a setting of their own.
float UnitAnimal::recompute_comfort_factor(int factor) {
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << factor);
  if ((comfort_stale & bit) == 0) return comfort_factor[factor];
  const AnimalSettings& k = unit_constants.animal;
  const Subspecies* s = subspecies_record();
  Zoo* z = zoo();
  Cage* c = cage();
  const bool caged = s && z && c;
  float v = 0.0f;
  switch (factor) {
    case FACTOR_A: {
      std::vector<std::int16_t> missing;
      if (caged && s->like_item_count == 0)
        v = 100.0f;
      else if (caged)
        v = comfort_bias(liked_items(*s, *z, *c, missing), k.comfbiaa);
      // Runs without a cage as well, so that a list from an earlier cage does not linger.
      set_missing_items(missing.data(), static_cast<int>(missing.size()));
      break;
    }
    case FACTOR_B: {
      std::vector<std::int16_t> missing;
      if (caged) v = comfort_bias(liked_terrain(*s, *c, missing), k.comfbiab);
      set_missing_terrains(missing.data(), static_cast<int>(missing.size()));
      break;
    }
    case FACTOR_C: {
      // Each class of difference costs 50: the same class scores 100, a neighbouring one 50, and 1
      // against 3 scores 0.
      const float score = caged ? 100.0f - static_cast<float>(std::abs(stiffness_class(s->best_stiffness) -
                                                                       stiffness_class(c->value_gap()))) *
                                               50.0f
                                : 0.0f;
      v = comfort_bias(score, k.comfbiac);
      break;
    }
    case FACTOR_D: {
      const std::int32_t n = caged ? animals_counted(*c) : 0;
      float score = 0.0f;
      // The count can be 0 in a cage whose animals are all in a theater; the test keeps it out of
      // the division.
      if (n > 0) {
        // Only a shortage of cells per animal costs points. With best_space 50, 200 cells for 5
        // animals leave each 10 short; at a cfcszmul of 2 that gives 100 - 20 = 80.
        const float x =
            std::max(0.0f, static_cast<float>(s->best_space) - static_cast<float>(c->cell_count) / n);
        score = 100.0f - std::min(100.0f, x * k.cfcszmul);
      }
      v = comfort_bias(score, k.comfbiad);
      break;
    }
    case FACTOR_E: {
      float score = 0.0f;
      if (caged) {
        const std::int32_t i = droppings_in(*z, *c);
        score = i == 0 ? 100.0f : std::max(0.0f, 100.0f - static_cast<float>(i) * k.cfhygmul);
      }
      v = comfort_bias(score, k.comfbiae);
      break;
    }
    case FACTOR_F:
      // Too much water costs as much as too little: a best share of 30 percent scores 80 at both
      // 10 and 50 percent.
      v = comfort_bias(caged ? 100.0f - std::fabs(s->best_water_perc - c->water_percent()) : 0.0f,
                       k.comfbiaf);
      break;
    case FACTOR_G: {
      if (!caged) break;
      std::int16_t kinds[2] = {};
      const Census census = cage_census(kinds);
      incompatible_subspecies[0] = kinds[0];
      incompatible_subspecies[1] = kinds[1];
      // Three terms of 0 to 100, given settings that are not negative, form a weighted mean:
      // penalties for bad neighbours, company of its own subspecies, and the presence of the other
      // sex.
      const float t1 = std::max(0.0f, 100.0f - (census.dislike * k.cfcpdlul + census.kill * k.cfcpkmul +
                                                census.killed_by * k.cfcpkbul));
      const float t2 = s->best_companion != 0
                           ? std::min(1.0f, static_cast<float>(census.same) / s->best_companion) * 100.0f
                           : (census.same == 0 ? 100.0f : 0.0f);
      const float t3 = census.opposite >= 1 ? 100.0f : 0.0f;
      const float w = k.cfcpwei1 + k.cfcpwei2 + k.cfcpwei3;
      // Weights summing to 0 leave the term at 0 rather than divide by it.
      const float g = w != 0.0f ? (t1 * k.cfcpwei1 + t2 * k.cfcpwei2 + t3 * k.cfcpwei3) / w : 0.0f;
      v = comfort_bias(g, k.comfbiag);
      break;
    }
    case FACTOR_H: {
      // comfort() weighs H by shyness, so at shyness 0 the stored value has no real influence and
      // stays as it is. The bit must still be cleared here, since this return skips the common
      // ending.
      if (!s || s->shyness == 0) {
        comfort_stale = static_cast<std::uint8_t>(comfort_stale & ~bit);
        return comfort_factor[FACTOR_H];
      }
      float score = 0.0f;
      if (caged) {
        const float shy = s->shyness;
        // Shyness slides the tolerance from cfistomx at 0 to cfistomn at 100. With 40 and 20, a
        // shyness of 50 gives 30, so roads and items may cost 30 points before the score drops
        // below 100.
        score = std::clamp((100.0f - shy) * k.cfistomx / 100.0f + shy * k.cfistomn / 100.0f + 100.0f -
                               static_cast<float>(c->near_road_count()) * k.cfisrmul -
                               static_cast<float>(c->item_count()) * k.cfisimul,
                           0.0f, 100.0f);
      }
      v = comfort_bias(score, k.comfbiah);
      break;
    }
    default:
      return 0.0f;
  }
  comfort_factor[factor] = v;
  comfort_stale = static_cast<std::uint8_t>(comfort_stale & ~bit);
  return v;
}

// Counts how the cage's other animals relate to this one and reports up to two distinct subspecies
// it clashes with, 0 for an unused place.
UnitAnimal::Census UnitAnimal::cage_census(std::int16_t out[2]) {
  out[0] = out[1] = 0;
  Census census;
  Cage* c = cage();
  bool deadly_seen = false;
  // The first subspecies keeps its place; a different one goes second, and a third overwrites the
  // second.
  auto record = [&](std::int16_t kind) {
    if (out[0] == 0)
      out[0] = kind;
    else if (kind != out[0])
      out[1] = kind;
  };
  if (c && species_res.subspecies_count() > 0) {
    for (std::int32_t n = 1; n <= c->animal_count(); ++n) {
      UnitAnimal* other = c->animal(n);
      if (!other || other == this || in_theater(*other)) continue;
      const std::int16_t theirs = other->subspecies();
      if (!subspecies_of(theirs) || !subspecies_record()) continue;
      const std::int32_t r = species_res.relation_of(theirs, type);
      if (r == RELATION_DONT_LIKE) {
        ++census.dislike;
        if (!deadly_seen) record(theirs);
      } else if (r == RELATION_KILL || r == RELATION_KILL_BY) {
        ++(r == RELATION_KILL ? census.kill : census.killed_by);
        // Deadly neighbours push out merely disliked ones. If 5 is disliked and 9 then proves
        // deadly, the pair goes from 5, 0 to 9, 0; later dislikes are still counted but no longer
        // recorded.
        if (!deadly_seen) out[0] = out[1] = 0;
        deadly_seen = true;
        record(theirs);
      } else if (r != RELATION_OK) {
        break;  // an unknown relation ends the walk with what was recorded
      }
      if (theirs == type) {
        ++census.same;
        if (other->sex_letter != sex_letter) ++census.opposite;
      }
    }
  }
  // The walk skips the animal itself, so it is added here; same is therefore at least 1, even
  // without a cage.
  ++census.same;
  return census;
}
