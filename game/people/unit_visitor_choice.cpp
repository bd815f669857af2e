// What the zoo offers a visitor: the attraction of a road block, the items
// usable from it, the task an item offers and the goods a shop sells it.
#include <algorithm>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/model_human_res.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_education_center.h"
#include "game/objects/item_res.h"
#include "game/objects/item_shop.h"
#include "game/objects/item_train_station.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// Damage from this value up makes task_for_item offer nothing, whatever the kind of item. The
// break task also measures from here: with brmablmx at 20, the damage must still be under 80.
constexpr float BROKEN = 100.0f;
constexpr float RESEARCHED = 100.0f;
constexpr std::int16_t KIND_SECURITY = 107;  // deters mischief nearby
// Must stay a power of two, since block corners are found by masking: with 4, tile 13 becomes 13 &
// ~3 = 12. The walk watcher shifts by 2 and masks with 3 in its own code, so a new size has to be
// changed there too.
constexpr std::int32_t BLOCK = 4;

// Visits to any subspecies of the species: the analyser keys its animal
// heat by species.
std::int32_t visits_to_species(const UnitVisitor& v, std::int16_t species) {
  std::int32_t total = 0;
  // Subspecies numbers start at 1, and a record outside the table is passed over before the
  // lookup. Two records of one species with counts 2 and 3 give 5, which makes the divisor in
  // block_heat 6.
  for (const VisitRecord& r : v.visits)
    if (r.subspecies >= 1 && r.subspecies <= species_res.subspecies_count() &&
        species_res.subspecies(r.subspecies).species == species)
      total += r.count;
  return total;
}

// One of the item's use parts that a unit may stand on meets the rectangle.
bool has_open_part_in(const Item& item, int x1, int z1, int x2, int z2) {
  const ItemType& type = item.item_type();
  // Groups and parts are numbered from 1 for placed_part while the vectors start at 0, hence g -
  // 1. The cap at GROUPS keeps a larger group_count from indexing past the array.
  for (int g = 1; g <= std::min<int>(type.group_count, ItemType::GROUPS); ++g)
    for (int i = 1; i <= int(type.groups[g - 1].size()); ++i) {
      const ItemPart p = type.placed_part(g, i, item.x1, item.z1, item.direction);
      if (p.size == 0 || p.free_for_overlap) continue;
      // Both ends are inclusive, so a part that starts on tile 4 does not meet a block covering 0
      // to 3.
      if (p.x <= x2 && p.last_x() >= x1 && p.z <= z2 && p.last_y() >= z1) return true;
    }
  return false;
}

// A draw in [0, 1] below min(100, rating + 10) / 200: the mischief chance.
bool mischief_draw(float rating) {
  // A rating of 0 gives 0.05 and 50 gives 0.3; from 90 up the chance stays at 0.5. Each call draws
  // afresh.
  return util.random_float_range(0.0f, 1.0f) < std::min(100.0f, rating + 10.0f) / 200.0f;
}

bool allows_mischief(const UnitVisitor& v) {
  const std::int16_t model = v.look.model;
  // The range check has to come before the record lookup; a visitor whose model number is out of
  // range is never allowed mischief.
  return model >= 1 && model <= model_human_res.count() && model_human_res.record(model).flag != 0;
}

// An item of the kind lies within `cells` of the visitor.
bool item_near(Zoo& zoo, const UnitVisitor& v, std::int16_t kind, float cells) {
  // The distance is cut to whole cells, so 3.9 searches as far as 3. The search runs for both
  // values of the list flag, and a hit in either is enough.
  const int d = static_cast<int>(cells);
  for (const bool list : {true, false})
    if (zoo.count_items_in_area(0, kind, 0, list, v.tile_x, v.tile_z, v.tile_x2(), v.tile_z2(), d) > 0) return true;
  return false;
}

bool grounds_keeper_near(Zoo& zoo, const UnitVisitor& v, float cells) {
  for (std::int32_t n = 1; n <= zoo.staff_count(); ++n) {
    UnitStaff* s = zoo.staff(n);
    // The gap is measured between the two footprints, and a keeper exactly at the limit still
    // counts as near. Empty staff slots and other staff are skipped.
    if (s && s->as_grounds_keeper() &&
        Util::rect_gap(s->tile_x, s->tile_z, s->tile_x2(), s->tile_z2(), v.tile_x, v.tile_z, v.tile_x2(),
                       v.tile_z2()) <= static_cast<int>(cells))
      return true;
  }
  return false;
}

bool listed_by_a_cage(const Zoo& zoo, const Item& item) {
  for (std::int32_t c = 1; c <= zoo.cage_array.size(); ++c)
    if (const Cage* cage = zoo.cage_array.get(c); cage && cage->find_item(item.item_id) != 0) return true;
  return false;
}

// Null when the item has no zoo or the zoo no firm. The mischief checks then use a rating of 0,
// which leaves a chance of 0.05.
Firm* firm_of(Item& item) {
  Zoo* zoo = item.zoo();
  return zoo ? zoo->firm() : nullptr;
}

// The task of the item kind for visitors in general; 0 none.
std::int32_t task_of_kind(std::int16_t kind, Item& item, bool has_litter) {
  switch (kind) {
    case 57:
    case 58: return UNIT_TASK_VISITOR_BREAK_MACHINE;
    case 59: return UNIT_TASK_VISITOR_USE_ATM;
    case 64: return UNIT_TASK_VISITOR_GO_SHOPPING;
    // A bin offers one of two tasks, and the litter flag picks between them. Without a visitor
    // task_for_item passes true, so the bin then stands for its proper use.
    case 67: return has_litter ? UNIT_TASK_VISITOR_USE_RUBBISH_BIN : UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE;
    case 88: return UNIT_TASK_USE_TOURING_TRAIN;
    case 90: return UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW;
    case 91: return UNIT_TASK_USE_TOURING_BOAT;
    case 98: return UNIT_TASK_VISITOR_STEAL;
    case 101: return UNIT_TASK_VISITOR_USE_INFO_CENTER;
    case 102: return UNIT_TASK_VISITOR_USE_LOST_AND_FOUND;
    case 104: {
      const Zoo* zoo = item.zoo();
      return zoo && zoo->animal_count() > 0 ? UNIT_TASK_VISITOR_USE_BINOCULAR_STAND : 0;
    }
    case 109: return UNIT_TASK_VISITOR_USE_PHONE_POST;
    case 111: return UNIT_TASK_VISITOR_USE_ZOO_MAP;
    case 114: return UNIT_TASK_VISITOR_USE_REPTILE_HOUSE;
    case 115: return UNIT_TASK_VISITOR_USE_PRIMATE_HOUSE;
    case 116: return UNIT_TASK_VISITOR_USE_AMPHIBIAN_HOUSE;
    case 117: return UNIT_TASK_VISITOR_USE_MARINE_HOUSE;
    case 118: return UNIT_TASK_VISITOR_USE_CAMERA_POST;
    case 119: return UNIT_TASK_VISITOR_USE_PHOTO_BOOTH;
    case 122: return UNIT_TASK_VISITOR_USE_EDUCATION_CENTER;
    case 123: {
      const Zoo* zoo = item.zoo();
      // The sign needs a cage that lists it; otherwise it offers no task at all.
      return zoo && listed_by_a_cage(*zoo, item) ? UNIT_TASK_VISITOR_USE_EXHIBIT_SIGN : 0;
    }
    default: return 0;
  }
}

// Whether this visitor may take up the task the item offers.
bool visitor_may(std::int32_t task, Item& item, UnitVisitor& v) {
  const VisitorSettings& s = unit_constants.visitor;
  Zoo* zoo = v.zoo();
  Firm* firm = firm_of(item);
  switch (task) {
    case UNIT_TASK_VISITOR_BREAK_MACHINE:
      // The cheap damage test comes first and the search for security last, so the area is
      // searched only for a visitor who has passed the rest.
      return item.damage < BROKEN - s.brmablmx && mischief_draw(firm ? firm->facility_variety_rating() : 0.0f) &&
             allows_mischief(v) && !(zoo && item_near(*zoo, v, KIND_SECURITY, s.brmassmd));
    case UNIT_TASK_VISITOR_USE_ATM: return v.age_group != 'K';
    case UNIT_TASK_VISITOR_GO_SHOPPING: return v.shopping_desire >= s.hotsmnsd;
    case UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE:
      return mischief_draw(firm ? firm->hygiene_level() : 0.0f) && allows_mischief(v) &&
             !(zoo && grounds_keeper_near(*zoo, v, s.steagkmd)) && !(zoo && item_near(*zoo, v, KIND_SECURITY, s.steassmd));
    case UNIT_TASK_USE_TOURING_TRAIN: {
      ItemTrainStation* station = item.as_train_station();
      return station && station->is_open();
    }
    case UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW: {
      ItemAnimalTheater* theater = item.as_animal_theater();
      return theater && theater->can_enter(v.id) && theater->choose_performer() != 0;
    }
    case UNIT_TASK_USE_TOURING_BOAT: {
      ItemBoatRide* ride = item.as_boat_ride();
      return ride && ride->is_open();
    }
    case UNIT_TASK_VISITOR_STEAL:
      return mischief_draw(firm ? firm->zoo_rating() : 0.0f) && allows_mischief(v) &&
             !(zoo && item_near(*zoo, v, KIND_SECURITY, s.steassmd));
    case UNIT_TASK_VISITOR_USE_INFO_CENTER:
      // With an initial desire of 100, the info centre is open to the visitor above 50 and the
      // lost and found below 50. Both comparisons are strict, so at exactly 50 neither is offered.
      // Each also needs its used flag to be clear.
      return !(v.visitor_flags & UnitVisitor::FLAG_INFO_CENTRE_USED) && v.init_visiting_desire / 2 < v.visiting_desire;
    case UNIT_TASK_VISITOR_USE_LOST_AND_FOUND:
      return !(v.visitor_flags & UnitVisitor::FLAG_LOST_FOUND_USED) && v.init_visiting_desire / 2 > v.visiting_desire;
    case UNIT_TASK_VISITOR_USE_EDUCATION_CENTER: {
      ItemEducationCenter* centre = item.as_education_center();
      return centre && centre->choose_topic(&v) != 0;
    }
    // Tasks without a case here have no condition of their own and depend on can_start_task alone.
    default: return true;
  }
}

// The shop's entries on sale of the goods kind that the firm has researched.
std::vector<GoodsSale*> sales_of_kind(Item& shop, std::int16_t goods_kind) {
  // The pointers lead to the shop's own entries, so a later sell() acts on the shop itself. An
  // item that is not a shop gives an empty list, which both buying paths turn into a result of 0.
  std::vector<GoodsSale*> out;
  ItemShop* s = shop.as_shop();
  if (!s) return out;
  for (std::int32_t n = 1; n <= s->sale_count(); ++n)
    if (GoodsSale* sale = s->sale(n);
        sale && sale->offered != 0 && sale->kind() == goods_kind && sale->research_progress() >= RESEARCHED)
      out.push_back(sale);
  return out;
}

// One entry drawn by popularity + 1: r from 1 to the total, taken off from
// the list's end until below 1.
GoodsSale* draw_by_popularity(const std::vector<GoodsSale*>& sales) {
  // Ratings 0, 4 and -2 weigh 1, 5 and 1, total 7. Counting from the end, r = 1 picks the last, 2
  // to 6 the middle one and 7 the first. The + 1 keeps unpopular goods in the draw.
  std::int32_t total = 0;
  for (const GoodsSale* s : sales) total += std::max(0, s->rating()) + 1;
  if (sales.empty() || total <= 0) return nullptr;
  std::int32_t r = util.random_range(1, total);
  for (auto it = sales.rbegin(); it != sales.rend(); ++it) {
    r -= std::max(0, (*it)->rating()) + 1;
    if (r < 1) return *it;
  }
  return sales.front();
}

// Takes the list by value because it sorts it. Shopping desire is turned into a budget, spent from
// the dearest gift down, and what is left is turned back into desire. The result is the summed
// score of the goods bought.
float buy_gifts(Item& shop, std::vector<GoodsSale*> gifts, UnitVisitor& v) {
  const VisitorSettings& s = unit_constants.visitor;
  // A positive bgood_sd is also needed for the division at the end. On this early return the
  // shopping desire stays as it was.
  if (gifts.empty() || !(s.bgood_sd > 0.0f)) return 0.0f;
  std::stable_sort(gifts.begin(), gifts.end(),
                   [](const GoodsSale* a, const GoodsSale* b) { return a->price() < b->price(); });
  const float highest = gifts.back()->price();
  float budget = s.bgood_sd * v.shopping_desire;
  float experience = 0.0f;
  for (auto it = gifts.rbegin(); it != gifts.rend(); ++it) {
    const float price = (*it)->price();
    // The budget must exceed the price, equality is not enough. With bgood_sd 0.5 and desire 80
    // the budget is 40; after a gift at 30, one at 10 is refused and desire ends at 10 / 0.5 = 20.
    // With bgoomgpm at 2 the dearest gift passes the draw half the time, one at half its price a
    // quarter.
    if (!(budget > price) || !(util.random_float_range(0.0f, highest * s.bgoomgpm) < price)) continue;
    budget -= price;
    v.money_spent += (*it)->sell();
    experience += v.score_goods(shop, (*it)->goods_number());
  }
  v.shopping_desire = budget / s.bgood_sd;
  // Caps the desire left over even when nothing was bought, so a visitor who has looked through
  // the gifts leaves with at most bgoomasd.
  if (v.shopping_desire > s.bgoomasd) v.shopping_desire = util.random_float_range(0.0f, s.bgoomasd);
  return experience;
}

}  // namespace

float UnitVisitor::block_heat(std::int32_t x, std::int32_t z) {
  if (x < 0 || z < 0) return 0.0f;
  x &= ~(BLOCK - 1);
  z &= ~(BLOCK - 1);
  Zoo* map = zoo();
  if (!map || !map->in_map(x, z) || !map->hot_area_analyzer) return 0.0f;
  const HotAreaCell* cell = map->hot_area_analyzer->cell(x, z);
  if (!cell) return 0.0f;
  // With no visits each divisor below would be 1, so the cell's stored total is used without a
  // walk through its scores.
  if (visits.empty()) return cell->total;
  float heat = 0.0f;
  // Earlier visits thin out the heat: a score of 12 for a kind visited twice adds 12 / 3 = 4.
  for (const HotAreaScore& s : cell->items) heat += s.score / static_cast<float>(visits_to_kind(s.key) + 1);
  for (const HotAreaScore& s : cell->animals) heat += s.score / static_cast<float>(visits_to_species(*this, s.key) + 1);
  return heat;
}

void UnitVisitor::items_at_block(Zoo& zoo, std::int32_t x, std::int32_t z, std::vector<Item*>& list) {
  list.clear();
  if (x < 0 || z < 0) return;
  const int bx = x & ~(BLOCK - 1), bz = z & ~(BLOCK - 1);
  if (!zoo.in_map(bx, bz)) return;
  // Blocks at the far edge are clipped to the map: with a width of 30, the block at 28 ends at 29,
  // not 31.
  const int last_x = std::min(bx + BLOCK - 1, zoo.width - 1), last_z = std::min(bz + BLOCK - 1, zoo.height - 1);
  // Asked many times a tick (the hot-area scoring, every strolling visitor):
  // the scratch keeps its storage between calls.
  static std::vector<Item*> near;
  near.clear();
  // The search reaches one tile past the block on each side and only gathers candidates;
  // has_open_part_in then tests against the block itself.
  zoo.items_in_area(near, bx - 1, bz - 1, last_x + 1, last_z + 1, true);
  for (Item* item : near)
    if (item && has_open_part_in(*item, bx, bz, last_x, last_z)) list.push_back(item);
}

// Without a visitor this returns what the item offers in general, with no personal conditions and
// no random draw. With one, 0 may also mean that the visitor is refused or cannot start the task
// now.
std::int32_t UnitVisitor::task_for_item(Item& item, UnitVisitor* visitor) {
  if (item.damage >= BROKEN) return 0;
  const bool litter = !visitor || (visitor->visitor_flags & FLAG_HAS_LITTER);
  const std::int32_t task = task_of_kind(item.type_codes().kind, item, litter);
  if (task == 0 || !visitor) return task;
  if (!visitor_may(task, item, *visitor)) return 0;
  return visitor->can_start_task(task) ? task : 0;
}

float UnitVisitor::buy_goods(Item& shop, std::int16_t goods_kind, UnitVisitor* visitor) {
  std::vector<GoodsSale*> sales = sales_of_kind(shop, goods_kind);
  // Gifts for a visitor may end in several purchases. Other goods, and gifts without a visitor, go
  // through a single popularity draw.
  if (goods_kind == GOODS_GIFT && visitor) return buy_gifts(shop, std::move(sales), *visitor);
  GoodsSale* chosen = draw_by_popularity(sales);
  if (!chosen) return 0.0f;
  // The sale takes place before the visitor is looked at, so a call without one still sells an
  // item and returns 0.
  const float paid = chosen->sell();
  if (!visitor) return 0.0f;
  visitor->money_spent += paid;
  return visitor->score_goods(shop, chosen->goods_number());
}

bool UnitVisitor::can_view_cage_from(std::int32_t road_piece_id, std::int32_t cage_id) {
  Zoo* map = zoo();
  const Cage* cage = map && cage_id >= 1 ? map->cage_array.get(cage_id) : nullptr;
  // A cage without animals offers no view, even from a road piece on its list.
  if (!cage || cage->animal_count() == 0) return false;
  for (std::int32_t n = 1; n <= cage->view_road_count(); ++n)
    if (cage->view_road_id(n) == road_piece_id) return true;
  return false;
}
