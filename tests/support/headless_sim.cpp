#include "tests/support/headless_sim.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>
#include <sstream>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/core/resource_sets.h"
#include "engine/core/saved_image.h"
#include "engine/core/util.h"
#include "game/animals/animal_task_choice.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/flow/game.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_hooks.h"
#include "game/messages/post_message.h"
#include "game/objects/item_res.h"
#include "game/people/job_applicants.h"
#include "game/people/unit_human.h"
#include "game/people/unit_staff.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/headless_browse_trees.h"
#include "tests/support/headless_exhibit_room.h"
#include "tests/support/headless_families.h"
#include "tests/support/headless_food_dispensers.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull, FNV_PRIME = 1099511628211ull;
constexpr std::int16_t HUMAN_GROUNDS_KEEPER = 3, HUMAN_MAINTENANCE = 4, HUMAN_TOUR_GUIDE = 8;
constexpr int ROAD = RoadPiece::SIZE;
constexpr int RING = 2;  // grass cells round an exhibit's fence
constexpr std::uint8_t FOOD_PORTIONS = 200;  // a store that lasts the whole run
constexpr float POND_DEPTH = -24.0f;          // deep water: below the water line

struct Fnv {
  std::uint64_t sum = FNV_OFFSET;
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) sum = (sum ^ p[i]) * FNV_PRIME;
  }
  template <class T>
  void value(T v) {
    bytes(&v, sizeof v);
  }
  void task(TaskRecord t) {
    std::uint8_t image[TaskRecord::SIZE];
    ImageWriter w(image, sizeof image);
    t.image_fields(w);
    bytes(image, sizeof image);
  }
  // The saved image with its pointers left out: the trace follows what the
  // unit does, not which pointers it holds.
  void order(OrderRecord o) {
    std::uint8_t image[OrderRecord::SIZE];
    ImageWriter w(image, sizeof image);
    o.image_fields(w);
    std::memset(image + 1, 0, 8);       // performer, definition
    std::memset(image + 1 + 22, 0, 20);  // entry and the four calls
    bytes(image, sizeof image);
  }
};

int align_up(int v) { return (v + ROAD - 1) / ROAD * ROAD; }

// The cells of the roads inside the walls, in map order.
std::vector<std::pair<int, int>> inside_road_cells(Zoo& zoo) {
  std::vector<std::pair<int, int>> cells;
  for (int y = 0; y < zoo.height; ++y)
    for (int x = 0; x < zoo.width; ++x) {
      const ZooCell& c = *zoo.cell(x, y);
      if (c.road_piece_id() != 0 && !c.has(CELL_OUTSIDE) && c.human_passable()) cells.emplace_back(x, y);
    }
  return cells;
}

}  // namespace

std::string checksum_text(std::uint64_t sum) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, sum);
  return text;
}

HeadlessSim::HeadlessSim() : root_(std::make_unique<TempRoot>()) {
  saved_seed_ = util.get_seed();
  saved_calendar_ = calendar;
  copy_game_data_tree(root_->path());
  resource_sets.load();
  game.init();
  game.load_resources();
}

HeadlessSim::~HeadlessSim() {
  game.end_game();
  game.release_resources();
  game.deinit();
  resource_sets.release();
  util.set_seed(saved_seed_);
  calendar = saved_calendar_;
}

void HeadlessSim::start(const HeadlessZooPlan& plan, std::int32_t seed) {
  FreeGameSetup setup;
  setup.zoo_name = "Headless Zoo";
  setup.funds = 1000000;
  setup.zoo_file = plan.map;
  // The first game of a process resets no world: slots other tests left
  // free would hand the units other ids.
  unit_array.release_all();
  util.set_seed(seed);
  // The first game of the process starts without end_game's clean-up: slots
  // that earlier tests freed would renumber its units, and a group another
  // test made and left (with no cash) would be the zoo's, so the headless
  // player could buy nothing.
  if (!game.world_ready) {
    unit_array.release_all();
    firm_array.release();
    group_array.release();
  }
  game.start_game({GAME_KIND_FREE, 0, 0, 0, &setup});
  speed_ = 1;
  app.game_speed = 1.0f;
  app.game_time_ms = 0;
  app.tick_count = 0;
  zoo_ = zoo_array.get(1);
  util.set_seed(seed);
  placed_animals = placed_people = 0;
  trees_planted = dispensers_placed = 0;
  if (zoo_) build(plan);
  kept_ = plan.kept && zoo_;
  if (kept_) keep_zoo();
  ticks_ = 0;
  minutes_ = 0.0;
  last_minutes_ = calendar.minutes;
  trace_.clear();
  seen_.clear();
  census_ = HeadlessCensus{};
  record_changes();
}

namespace {

// The applicant of the first eight on the hiring list who asks the least:
// a player hiring a hundred keepers on a zoo's fees reads the salaries.
int cheapest_applicant(Firm& firm, std::int16_t type) {
  JobApplicants* pool = firm.applicant_pool(type);
  int best = 1;
  for (int i = 1; pool && i <= 8; ++i)
    if (const JobApplicant* a = pool->get(i); a && a->salary < pool->get(best)->salary) best = i;
  return best;
}

// A person added in code gets a look of its type, as the people's own
// set-up gives one, so that its table orders play; true when it was placed.
bool dressed(Unit* person) {
  if (!person) return false;
  if (UnitHuman* human = person->as_human()) human->pick_look(0);
  return true;
}

// The first item type of a kind and class (class 0: any); 0 for none.
std::int16_t first_item_type(std::int16_t kind, std::int16_t item_class) {
  for (int t = 1; t <= item_res.count(); ++t)
    if (item_res[t].kind == kind && (item_class == 0 || item_res[t].item_class == item_class))
      return static_cast<std::int16_t>(t);
  return 0;
}

// Food a subspecies likes, the first of its list the kit sells; 0 for none.
std::int16_t liked_food(const Subspecies& s) {
  for (int f = 0; f < s.food_count; ++f)
    if (const std::int16_t t = first_item_type(s.food[f].kind, ITEM_CLASS_ANIMAL_FOOD)) return t;
  return 0;
}

// The first terrain type of a terrain class; 0 for none.
std::uint8_t terrain_of_class(std::int16_t terrain_class) {
  for (int t = 1; t <= terrain_res.count() && t <= CORNER_TERRAIN_MASK; ++t)
    if (terrain_res[static_cast<std::int16_t>(t)].terrain_class == terrain_class) return static_cast<std::uint8_t>(t);
  return 0;
}

// The day number `years` and `months` before today (0, 0: today).
std::int32_t years_ago(int years, int months = 0) {
  const int month = dates.day_number_to_date(calendar.date, 'M') - 1 - months;
  const int back = month < 0 ? (11 - month) / 12 : 0;
  return dates.date_to_day_number(dates.day_number_to_date(calendar.date, 'Y') - years - back,
                                  month + 12 * back + 1,
                                  std::min(28, dates.day_number_to_date(calendar.date, 'D')));
}

// An exhibit's inner ground for a family: its terrain (or the east half's),
// and a deep 4 x 4 pond in the middle when it asks for one.
void prepare_family_ground(Zoo& zoo, const HeadlessFamily& family, int x, int y, int side) {
  if (const std::uint8_t type = family.terrain_class ? terrain_of_class(family.terrain_class) : 0)
    for (int cy = y + 1; cy < y + side; ++cy)
      for (int cx = x + 1; cx < x + side; ++cx) zoo.corner(cx, cy)->set_terrain_type(type);
  if (const std::uint8_t type = family.east_class ? terrain_of_class(family.east_class) : 0)
    for (int cy = y + 1; cy < y + side; ++cy)
      for (int cx = x + side / 2; cx < x + side; ++cx) zoo.corner(cx, cy)->set_terrain_type(type);
  if (family.pond) {
    const int px = x + side / 2 - 2, py = y + side / 2 - 2;
    for (int cy = py; cy <= py + 4; ++cy)
      for (int cx = px; cx <= px + 4; ++cx) zoo.corner(cx, cy)->z = POND_DEPTH;
    zoo.recal_everything_after_adjust_z(px - 1, py - 1, px + 5, py + 5, false);
  }
}

// Gum trees along an exhibit's middle row, three cells apart, from the third
// inner column: a koala climbs down to the cell west of its tree's foot, and
// from a tree in the second column that cell was the trough's, so a koala up
// that tree could never come down (a male that had climbed it to mate waited
// there for good).
void plant_family_trees(Zoo& zoo, const HeadlessFamily& family, int x, int y, int side) {
  if (const std::int16_t tree = static_cast<std::int16_t>(item_res.find("GUMTREE")))
    for (int i = 0; i < family.trees; ++i) zoo.add_item(tree, 0, x + 3 + 3 * i, y + side / 2, false, false);
}

// A fenced square exhibit with its door in the middle of the south side.
void fence_exhibit(Zoo& zoo, int x, int y, int side) {
  const auto post = static_cast<std::int16_t>(item_res.find("FNC_P"));
  const auto door = static_cast<std::int16_t>(item_res.find("FNC_D"));
  zoo.place_item_line(post, 0, x, y, x + side, y + side, true, nullptr, false);
  zoo.place_item_line(post, 0, x, y, x + side, y + side, false, nullptr, false);
  if (door > 0) zoo.place_fence_door(door, 0, 0, x + side / 2 - 1, y + side, nullptr, false);
}

// The family exhibits' north-west corners: the cells of the small map west
// of the road in and south-east of the stalls, rows 11 cells apart so a
// door keeps clear of the fence below it. A slot the map's own items or
// roads reach is passed over. More families than these find their slots on
// a scan of the rest of the map (family_slots).
constexpr int FAMILY_SIDE = 8;
constexpr int FAMILY_PITCH_X = FAMILY_SIDE + 1, FAMILY_PITCH_Y = FAMILY_SIDE + 3;
constexpr std::pair<int, int> FAMILY_SLOTS[] = {{13, 43}, {22, 43}, {31, 43}, {13, 54}, {22, 54}, {31, 54},
                                                {13, 65}, {22, 65}, {13, 76}, {22, 76}, {31, 76}, {58, 68},
                                                {68, 68}, {78, 68}, {58, 79}, {68, 79}, {78, 79}};

// Nothing of the map on the exhibit or its door's cells.
bool slot_is_clear(const Zoo& zoo, int x, int y) {
  std::vector<Item*> items;
  zoo.items_in_area(items, x, y, x + FAMILY_SIDE, y + FAMILY_SIDE + 1, true);
  zoo.items_in_area(items, x, y, x + FAMILY_SIDE, y + FAMILY_SIDE + 1, false);
  if (!items.empty()) return false;
  for (int cy = y; cy <= y + FAMILY_SIDE + 1; ++cy)
    for (int cx = x; cx <= x + FAMILY_SIDE; ++cx)
      if (!zoo.in_map(cx, cy) || zoo.cell(cx, cy)->road_piece_id() != 0) return false;
  return true;
}

// The fixed slots that are clear, then as many more as `wanted` asks from a
// scan of the map's cells inside the walls, each kept a pitch from the others.
// `taken(x, y)` tells a cell the zoo's plan has already used.
template <class Taken>
std::vector<std::pair<int, int>> family_slots(const Zoo& zoo, std::size_t wanted, Taken taken) {
  std::vector<std::pair<int, int>> slots;
  for (const auto& [x, y] : FAMILY_SLOTS)
    if (slot_is_clear(zoo, x, y)) slots.emplace_back(x, y);
  const auto apart = [&](int x, int y) {
    for (const auto& [sx, sy] : FAMILY_SLOTS)
      if (std::abs(x - sx) < FAMILY_PITCH_X && std::abs(y - sy) < FAMILY_PITCH_Y) return false;
    for (const auto& [sx, sy] : slots)
      if (std::abs(x - sx) < FAMILY_PITCH_X && std::abs(y - sy) < FAMILY_PITCH_Y) return false;
    return true;
  };
  const auto inside = [&](int x, int y) {
    for (int cy = y; cy <= y + FAMILY_SIDE + 1; ++cy)
      for (int cx = x; cx <= x + FAMILY_SIDE; ++cx)
        if (!zoo.in_map(cx, cy) || zoo.cell(cx, cy)->has(CELL_OUTSIDE) || taken(cx, cy)) return false;
    return true;
  };
  for (int y = 1; y + FAMILY_SIDE + 1 < zoo.height && slots.size() < wanted; ++y)
    for (int x = 1; x + FAMILY_SIDE < zoo.width && slots.size() < wanted; ++x)
      if (apart(x, y) && inside(x, y) && slot_is_clear(zoo, x, y)) slots.emplace_back(x, y);
  return slots;
}

}  // namespace

void HeadlessSim::build(const HeadlessZooPlan& plan) {
  Zoo& zoo = *zoo_;
  const auto road = static_cast<std::uint16_t>(road_res.find("ROAD_PLAIN"));
  // Exhibits, then road blocks wherever no exhibit's grass ring lies.
  struct Exhibit {
    int x, y;
  };
  std::vector<Exhibit> exhibits;
  const std::span<const HeadlessFamily> kinds_kept = headless_families();
  // The family whose kind a player's exhibit keeps; null for mixed pairs.
  const auto kept_in = [&](std::size_t e) {
    return plan.player_built && !kinds_kept.empty() ? &kinds_kept[e % kinds_kept.size()] : nullptr;
  };
  for (int r = 0; r < plan.rows; ++r)
    for (int c = 0; c < plan.columns; ++c) {
      const int x = plan.origin_x + c * plan.pitch_x, y = plan.origin_y + r * plan.pitch_y;
      if (const HeadlessFamily* family = kept_in(exhibits.size())) prepare_family_ground(zoo, *family, x, y, plan.side);
      fence_exhibit(zoo, x, y, plan.side);
      exhibits.push_back({x, y});
    }
  const auto near_exhibit = [&](int bx, int by) {
    for (const Exhibit& e : exhibits)
      if (bx + ROAD > e.x - RING && bx <= e.x + plan.side + RING && by + ROAD > e.y - RING &&
          by <= e.y + plan.side + RING)
        return true;
    return false;
  };
  for (int by = align_up(plan.road_y1); by + ROAD - 1 <= plan.road_y2; by += ROAD)
    for (int bx = align_up(plan.road_x1); bx + ROAD - 1 <= plan.road_x2; bx += ROAD)
      if (zoo.in_map(bx, by) && !near_exhibit(bx, by)) zoo.set_road(bx, by, road);
  const auto taken = [&](int cx, int cy) {
    for (const Exhibit& e : exhibits)
      if (cx >= e.x - RING && cx <= e.x + plan.side + RING && cy >= e.y - RING && cy <= e.y + plan.side + RING)
        return true;
    return false;
  };
  const std::vector<FamilyExhibit> families = plan.families ? fence_families(taken) : std::vector<FamilyExhibit>{};
  zoo.recal_is_outside_area();
  zoo.recal_all_cages();
  for (std::int32_t n = zoo.fence_door_count(); n >= 1; --n)
    if (ItemFenceDoor* d = zoo.fence_door(n)) d->read_side_areas();
  // A trough in each exhibit's north-west corner, so its animals live on
  // their needs instead of retrying them.
  // A player's exhibit of a dozen animals gets two, in the middle of its
  // west and east sides, clear of the food.
  if (const std::int16_t trough = first_item_type(ITEM_KIND_WATER_CONTAINER, 0)) {
    for (const Exhibit& e : exhibits) {
      if (!plan.player_built) {
        zoo.add_item(trough, 0, e.x + 2, e.y + 2, false, false);
        continue;
      }
      zoo.add_item(trough, 0, e.x + 1, e.y + plan.side / 2, false, false);
      zoo.add_item(trough, 0, e.x + plan.side - 1, e.y + plan.side / 2, false, false);
    }
  }
  for (std::size_t e = 0; e < exhibits.size(); ++e)
    if (const HeadlessFamily* family = kept_in(e)) plant_family_trees(zoo, *family, exhibits[e].x, exhibits[e].y, plan.side);

  // Animals on dry cells of the exhibits in turn, the subspecies in turn.
  const int kinds = species_res.subspecies_count();
  for (int i = 0; i < plan.animals && kinds > 0 && !exhibits.empty(); ++i) {
    // Pairs: a male and a female of one subspecies share an exhibit.
    const std::size_t at = static_cast<std::size_t>(i / 2) % exhibits.size();
    const Exhibit& e = exhibits[at];
    const HeadlessFamily* family = kept_in(at);
    const std::int16_t kept = family ? species_res.find_subspecies(family->subspecies) : 0;
    const auto subspecies = kept > 0 ? kept : static_cast<std::int16_t>(1 + (i / 2) % kinds);
    // A player's exhibit gets its food spread round it where the grown ones
    // can reach it; a store for each pair along the north side stood so
    // close that the big ones (bears, elephants, giraffes) found no place
    // to eat and starved.
    if (family && i % 2 == 0 && i / 2 < static_cast<int>(exhibits.size())) stock_kept_exhibit(e.x, e.y, plan.side, subspecies, *family);
    // Otherwise each pair gets a store of food it likes along the exhibit's
    // north side.
    if (i % 2 == 0 && !family)
      if (const std::int16_t food = liked_food(species_res.subspecies(subspecies)))
        if (Item* store = zoo.add_item(food, 0, e.x + plan.side - 3 - (i / 2 / static_cast<int>(exhibits.size())) * 2,
                                       e.y + 2, false, false))
          store->portion_count = FOOD_PORTIONS;
    // A player's herd has one male: more fight over the females.
    const bool male = family ? i / 2 < static_cast<int>(exhibits.size()) && i % 2 == 0 : i % 2 == 0;
    add_animal_in(e.x, e.y, plan.side, subspecies, male ? 'M' : 'F', false);
  }
  for (const FamilyExhibit& f : families) stock_family(f);
  // Services below every other exhibit (a set costs its upkeep), a bench
  // below each.
  if (plan.player_built)
    for (std::size_t e = 0; e < exhibits.size(); ++e) add_visitor_services(exhibits[e].x, exhibits[e].y, plan.side, e % 2 == 0);
  // People on the road cells inside the walls in a shuffled order, one to a
  // cell until every cell has one.
  std::vector<std::pair<int, int>> roads = inside_road_cells(zoo);
  if (roads.empty()) return;
  for (std::size_t i = roads.size() - 1; i > 0; --i)
    std::swap(roads[i], roads[static_cast<std::size_t>(util.random(static_cast<std::uint32_t>(i + 1)))]);
  std::size_t next = 0;
  const auto road_cell = [&] { return roads[next++ % roads.size()]; };
  for (int i = 0; i < plan.visitors; ++i) {
    const auto [x, y] = road_cell();
    placed_people += dressed(zoo.add_visitor(x, y, 0, nullptr, nullptr));
  }
  // Staff are hired as a player hires them: from the firm's applicants, with
  // their skills and salaries.
  const std::int16_t others[] = {HUMAN_GROUNDS_KEEPER, HUMAN_MAINTENANCE, HUMAN_TOUR_GUIDE};
  Firm* firm = zoo.firm();
  for (int i = 0; i < plan.keepers + plan.other_staff && firm; ++i) {
    const auto [x, y] = road_cell();
    const std::int16_t type = i < plan.keepers ? HUMAN_KEEPER : others[i % 3];
    Unit* hired = firm->hire(type, x, y, plan.player_built ? cheapest_applicant(*firm, type) : 1);
    placed_people += hired != nullptr;
    // The zoo's fees pay a few of them: the player sets every salary to
    // the staff panel's least.
    if (UnitStaff* staff = hired && plan.player_built ? hired->as_staff() : nullptr)
      staff->salary = unit_constants.worker.wminsalc;
  }
}

bool HeadlessSim::add_animal_in(int x, int y, int side, std::int16_t subspecies, char sex, bool young) {
  Zoo& zoo = *zoo_;
  // Grown ones are born a year past their adult age: grown, and far from old.
  // The young come of age in their second game month, so a run sees them
  // grow up.
  const int adult_age = static_cast<int>(species_res.subspecies(subspecies).adult_age);
  const std::int32_t born = young ? years_ago(adult_age - 1, 11) : years_ago(adult_age + 1);
  AnimalRecord record;
  record.init(model_species_res.find(subspecies, sex, young ? 'B' : 'A'), -1, born, nullptr, nullptr);
  for (int tries = 0; tries < 20; ++tries) {
    const int cx = util.random_range(x + 1, x + side - 1), cy = util.random_range(y + 1, y + side - 1);
    const ZooCell& cell = *zoo.cell(cx, cy);
    if (cell.area_id() == 0 || !cell.human_passable()) continue;
    if (!zoo.add_animal(cx, cy, record, false)) return false;
    ++placed_animals;
    return true;
  }
  return false;
}

std::vector<HeadlessSim::FamilyExhibit> HeadlessSim::fence_families(const std::function<bool(int, int)>& taken) {
  Zoo& zoo = *zoo_;
  std::vector<FamilyExhibit> out;
  // The slots are judged on the map alone, before any family's fence.
  const std::vector<std::pair<int, int>> slots = family_slots(zoo, headless_families().size(), taken);
  // A family left out would vanish from the golden trace unnoticed.
  if (slots.size() < headless_families().size()) {
    std::fprintf(stderr, "headless zoo: room for %zu of %zu families\n", slots.size(), headless_families().size());
    std::abort();
  }
  std::size_t slot = 0;
  for (const HeadlessFamily& family : headless_families()) {
    const auto [x, y] = slots[slot++];
    prepare_family_ground(zoo, family, x, y, FAMILY_SIDE);
    fence_exhibit(zoo, x, y, FAMILY_SIDE);
    out.push_back({&family, x, y});
  }
  return out;
}

void HeadlessSim::stock_family(const FamilyExhibit& f) {
  Zoo& zoo = *zoo_;
  const std::int16_t subspecies = species_res.find_subspecies(f.family->subspecies);
  if (subspecies <= 0) return;
  // The trough on the west side, a cell south of its middle: in the
  // north-west corner its place for a three-cell animal overlapped the food's
  // and the food's west place covered it; in the middle it shut that place
  // off from the south. Beside a pond it keeps the corner (its east side
  // would be water).
  if (const std::int16_t trough = first_item_type(ITEM_KIND_WATER_CONTAINER, 0))
    zoo.add_item(trough, 0, f.x + 1, f.family->pond ? f.y + 1 : f.y + FAMILY_SIDE / 2 + 1, false, false);
  // The food in the middle of the north side: its eating places lie west,
  // east or south of it (north is the fence), where a corner store's reach
  // into the fence and left an animal of two or three cells nowhere to eat.
  if (const std::int16_t food = liked_food(species_res.subspecies(subspecies)))
    if (Item* store = zoo.add_item(food, 0, f.x + FAMILY_SIDE / 2, f.y + 1, false, false))
      store->portion_count = FOOD_PORTIONS;
  // Trees along the exhibit's middle row, three cells apart from the
  // fourth column (from the third, the first tree's climb-down cell was the
  // trough's and a koala up it never came down), before the items so these
  // keep clear of them.
  if (const std::int16_t tree = static_cast<std::int16_t>(item_res.find("GUMTREE")))
    for (int i = 0; i < f.family->trees; ++i) zoo.add_item(tree, 0, f.x + 3 + 3 * i, f.y + FAMILY_SIDE / 2, false, false);
  place_family_items(f);
  if (f.family->lamp)
    if (const int lamp = item_res.find("LAMP")) zoo.add_item(static_cast<std::int16_t>(lamp), 0, f.x - 1, f.y + 4, false, false);
  // The young are the first grown female's of this exhibit. (Found by
  // subspecies over the whole zoo, the grizzly's and the anteater's mother
  // was one of the plan's grid exhibits: her young could never be fed or
  // carried by her.)
  UnitAnimal* mother = nullptr;
  for (int i = 0; i < f.family->adults; ++i)
    if (add_animal_in(f.x, f.y, FAMILY_SIDE, subspecies, i % 2 ? 'F' : 'M', false) && i % 2 == 1 && !mother)
      mother = zoo.animal(zoo.animal_count());
  for (int i = 0; i < f.family->young; ++i)
    if (add_animal_in(f.x, f.y, FAMILY_SIDE, subspecies, i % 2 ? 'M' : 'F', true) && mother)
      if (UnitAnimal* young = zoo.animal(zoo.animal_count())) young->mother_id = mother->id;
}

namespace {

constexpr std::int16_t ITEM_CLASS_TREE = 3;

// A kind whose grown ones its keepers do not feed (the kit's feeding
// method for their hunger is the kind's own: the giraffe browses) gets the
// trees of its family's items, a row of three above and one below the
// troughs, where they leave the herd its way round. Once the starting
// stores ran out, nobody fed the big zoo's giraffes and with no tree to
// browse they starved, thirty a year: a player plants their trees (with
// three, a herd of sixteen found them all taken and starved by month 9).
void plant_family_browse_trees(Zoo& zoo, HeadlessExhibitRoom& room, int x, int y, int side, std::int16_t subspecies,
                        const HeadlessFamily& family) {
  if (keepers_feed_grown(subspecies) || !family.items) return;
  std::istringstream names(family.items);
  for (std::string name; names >> name;) {
    const auto tree = static_cast<std::int16_t>(item_res.find(name.c_str()));
    if (tree <= 0 || item_res[tree].item_class != ITEM_CLASS_TREE) continue;
    const ItemType& t = item_res[tree];
    for (const int dz : {side / 2 + 3, side / 2 - 3})
      for (const int dx : {3, side / 2 - 1, side - 5}) {
        const int tx = x + dx, tz = y + dz;
        if (!room.may_take(tx, tz, tx + t.width - 1, tz + t.depth - 1)) continue;
        if (zoo.add_item(tree, 0, tx, tz, false, false)) room.take(tx, tz, tx + t.width - 1, tz + t.depth - 1);
      }
  }
}

}  // namespace

void HeadlessSim::stock_kept_exhibit(int x, int y, int side, std::int16_t subspecies, const HeadlessFamily& family) {
  const std::int16_t food = liked_food(species_res.subspecies(subspecies));
  if (food <= 0) return;
  HeadlessExhibitRoom room(*zoo_, x + 1, y + 1, x + side - 1, y + side - 1, headless_adult_footprint(subspecies));
  plant_family_browse_trees(*zoo_, room, x, y, side, subspecies, family);
  const ItemType& t = item_res[food];
  // Three stores along the north side, two along the south (the door's
  // columns kept free), each where it leaves the animals their way round.
  const std::pair<int, int> spots[] = {{3, 2}, {side / 2, 2}, {side - 3, 2}, {3, side - 4}, {side - 4, side - 4}};
  for (const auto& [dx, dz] : spots) {
    const int sx = x + dx, sz = y + dz;
    if (!room.may_take(sx, sz, sx + t.width - 1, sz + t.depth - 1)) continue;
    if (Item* store = zoo_->add_item(food, 0, sx, sz, false, false)) {
      store->portion_count = FOOD_PORTIONS;
      room.take(sx, sz, sx + t.width - 1, sz + t.depth - 1);
    }
  }
}

void HeadlessSim::add_visitor_services(int x, int y, int side, bool stalls) {
  Zoo& zoo = *zoo_;
  // The first road row below the exhibit's fence.
  int road_z = y + side + 1;
  while (zoo.in_map(x, road_z) && zoo.cell(x + 1, road_z)->road_piece_id() == 0 && road_z < y + side + 8) ++road_z;
  if (!zoo.in_map(x, road_z) || zoo.cell(x + 1, road_z)->road_piece_id() == 0) return;
  // Two-cell buildings on the grass just above the road, served from it;
  // the door's middle columns stay free for the keepers.
  const struct {
    const char* name;
    int dx;
  } services[] = {{"RESTROOM", 1}, {"DRINKSTL", 3}, {"FOODSTAL", side - 4}, {"SNACKMAC", side - 2}};
  for (const auto& s : services)
    if (const int type = stalls ? item_res.find(s.name) : 0; type > 0) {
      const ItemType& t = item_res[static_cast<std::int16_t>(type)];
      zoo.add_item(static_cast<std::int16_t>(type), 0, x + s.dx, road_z - t.depth, false, false);
    }
  // A bench on the road's edge beside the door.
  if (const int bench = item_res.find("BENCH"); bench > 0)
    zoo.add_item(static_cast<std::int16_t>(bench), 0, x + side / 2 + 2, road_z, false, false);
}

void HeadlessSim::place_family_items(const FamilyExhibit& f) {
  if (!f.family->items) return;
  const std::int16_t subspecies = species_res.find_subspecies(f.family->subspecies);
  HeadlessExhibitRoom room(*zoo_, f.x + 1, f.y + 1, f.x + FAMILY_SIDE - 1, f.y + FAMILY_SIDE - 1,
                           headless_adult_footprint(subspecies));
  std::istringstream names(f.family->items);
  // The spots: the middle block's cells from the north-west, row by row,
  // then every inner cell so, where the middle would leave a lane too
  // narrow, an item finds room along the fence.
  constexpr int MIDDLE = (FAMILY_SIDE - 3) * (FAMILY_SIDE - 4), INNER = (FAMILY_SIDE - 1) * (FAMILY_SIDE - 1);
  const auto spot_cell = [&](int spot) {
    if (spot < MIDDLE) return std::pair{f.x + 2 + spot % (FAMILY_SIDE - 3), f.y + 3 + spot / (FAMILY_SIDE - 3)};
    return std::pair{f.x + 1 + (spot - MIDDLE) % (FAMILY_SIDE - 1), f.y + 1 + (spot - MIDDLE) / (FAMILY_SIDE - 1)};
  };
  int spot = 0;
  for (std::string name; names >> name;) {
    const auto type = static_cast<std::int16_t>(item_res.find(name.c_str()));
    // The spots in turn until one takes it and leaves the grown animals
    // their way round and their places.
    for (; type > 0 && spot < MIDDLE + INNER; ++spot) {
      const auto [x, y] = spot_cell(spot);
      const ItemType& t = item_res[type];
      if (!room.may_take(x, y, x + t.width - 1, y + t.depth - 1)) continue;
      if (zoo_->add_item(type, 0, x, y, false, false)) {
        room.take(x, y, x + t.width - 1, y + t.depth - 1);
        spot += 2;
        break;
      }
    }
  }
}

void HeadlessSim::keep_zoo() {
  kept_date_ = calendar.date;
  // The career's scenarios keep their own trees and food.
  if (!zoo_ || game.kind != GAME_KIND_FREE) return;
  trees_planted += plant_browse_trees(*zoo_);
  dispensers_placed += place_food_dispensers(*zoo_);
}

void HeadlessSim::set_speed(int level) {
  speed_ = std::clamp(level, 1, FAST_SPEED);
  app.game_speed = static_cast<float>(speed_);
}

double HeadlessSim::longest_box_stay_now() const {
  double longest = 0.0;
  for (const HeadlessSeen& s : seen_)
    if (s.box_since >= 0.0) longest = std::max(longest, minutes_ - s.box_since);
  return longest;
}

int HeadlessSim::in_boxes_now() const {
  int boxed = 0;
  for (const HeadlessSeen& s : seen_) boxed += s.box_since >= 0.0;
  return boxed;
}

void HeadlessSim::tick() {
  const std::uint32_t elapsed = TICK_MS * static_cast<std::uint32_t>(speed_);
  app.game_elapsed_ms = static_cast<std::int32_t>(elapsed);
  app.game_time_ms += elapsed;
  calendar.advance();
  const float passed = calendar.minutes - last_minutes_;
  minutes_ += passed < 0.0f ? passed + static_cast<float>(Calendar::MONTH_MINUTES) : passed;
  last_minutes_ = calendar.minutes;
  for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
    if (Zoo* z = zoo_array.get(id)) z->process();
  // The month's report pauses the game until the player closes it (or 50
  // real seconds pass, and no real time passes here): the headless player
  // closes it at once, or the calendar would stand still from the first
  // month's end on.
  if (end_of_month_report.is_open()) end_of_month_report.hide();
  if (kept_ && calendar.date != kept_date_) keep_zoo();
  ++app.tick_count;
  ++ticks_;
  // The census and the HELD check run with or without the trace.
  record_changes();
}

void HeadlessSim::record_changes() {
  seen_.resize(static_cast<std::size_t>(unit_array.size()) + 1);
  // Each unit's first read here was a cache miss: the lines read of a unit
  // some ids on are asked for first.
  constexpr std::int32_t AHEAD = 8;
  for (std::int32_t id = 1; id <= unit_array.size(); ++id) {
    if (const Unit* later = unit_array.get(id + AHEAD)) {
      __builtin_prefetch(later);
      __builtin_prefetch(&later->serial);
      __builtin_prefetch(&later->task);
    }
    Unit* u = unit_array.get(id);
    HeadlessSeen& s = seen_[static_cast<std::size_t>(id)];
    if (s.serial != 0 && (!u || u->serial != s.serial)) {
      if (s.box_since >= 0.0) census_.box_left(minutes_ - s.box_since);
      census_.went(s.kind, s.subspecies, s.code);
      s = HeadlessSeen{};
    }
    if (!u) continue;
    char line[160];
    if (s.serial == u->serial && s.code == u->task.code && s.step == u->task.step) {
      watch_box(*u, s);
      // A young riding its mother chooses no task of its own until she sets
      // it down (a young koala rides between its meals for game days): it is
      // carried, not held. Its clock starts when it is set down.
      if (const UnitAnimal* a = u->as_animal(); a && a->riding_adult_id != 0) s.since = minutes_;
      if (s.held || minutes_ - s.since <= HELD_MINUTES) continue;
      s.held = true;
      std::snprintf(line, sizeof line, "%" PRId64 " u%d HELD %s step %d at %d,%d (%s)", ticks_, static_cast<int>(id),
                    task_name(u->task.code), static_cast<int>(u->task.step), static_cast<int>(u->tile_x),
                    static_cast<int>(u->tile_z), HeadlessCensus::describe(*u).c_str());
      census_.held(line);
      if (tracing_) trace_.emplace_back(line);
      continue;
    }
    if (s.serial != u->serial) {
      census_.came(*u, ticks_ > 0);
      s = HeadlessSeen{u->serial, -1, -1, minutes_, false, HeadlessCensus::kind_of(*u), u->type, -1.0};
    }
    if (s.code != u->task.code && u->task.code > 0) {
      census_.began(*u, u->task.code);
      // A task that hands over to a sub-task on its first tick (group sleep,
      // running about) is seen only on the suspended stack.
      for (int i = 0; i < u->suspended_count; ++i) census_.saw(*u, u->suspended[i].code);
    }
    s.code = u->task.code;
    s.step = u->task.step;
    s.since = minutes_;
    s.held = false;
    watch_box(*u, s);
    if (!tracing_) continue;
    std::snprintf(line, sizeof line, "%" PRId64 " u%d %s step %d at %d,%d", ticks_, static_cast<int>(id),
                  task_name(u->task.code), static_cast<int>(u->task.step), static_cast<int>(u->tile_x),
                  static_cast<int>(u->tile_z));
    trace_.emplace_back(line);
  }
}

void HeadlessSim::watch_box(Unit& u, HeadlessSeen& s) {
  if (s.kind != CensusKind::ANIMAL) return;
  const Item* box = u.inside_item ? item_array.get(u.inside_item) : nullptr;
  const bool in_box = box && box->type_codes().kind == ITEM_KIND_ANIMAL_CRATE;
  if (in_box && s.box_since < 0.0) {
    s.box_since = minutes_;
    census_.box_entered();
  }
  if (!in_box && s.box_since >= 0.0) {
    census_.box_left(minutes_ - s.box_since);
    s.box_since = -1.0;
  }
}

std::uint64_t HeadlessSim::checksum() const {
  Fnv f;
  for (std::int32_t id = 1; id <= unit_array.size(); ++id) {
    const Unit* u = unit_array.get(id);
    if (!u) continue;
    f.value(u->id);
    f.value(u->serial);
    f.value(u->tile_x);
    f.value(u->tile_z);
    f.value(u->x);
    f.value(u->y);
    f.value(u->z);
    f.value(u->facing.raw());
    f.task(u->task);
    f.task(u->last_task);
    for (int i = 0; i < u->suspended_count; ++i) f.task(u->suspended[i]);
    f.value(u->order_count);
    if (u->order_count > 0) f.order(u->orders[0]);
    f.value(u->action.code);
    f.value(u->action.x);
    f.value(u->action.z);
    f.value(u->action.w);
  }
  return f.sum;
}
