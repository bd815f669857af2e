#pragma once
// The zoo ticking with no window, for the golden trace and the benchmarks:
// the game's tables loaded through `game` from a copy of the data kit's
// tree, a kit zoo map with exhibits (fence, door), roads, animals, visitors
// and staff added in code, a seeded generator, and per tick the game clock
// and calendar advanced 33 ms, then Zoo::process. It keeps a trace of the
// units' task and step changes and sums the units' state in a checksum.
//
// The game's hooks are the program's own (register_game_hooks), and staff
// join through the firm's hiring, so what a run measures is the game.
//
// Built with floating-point contraction off (tests/ and bench/ CMake) so a
// sanitizer build and an optimised build tick to the same checksum.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/calendar.h"
#include "tests/support/game_hooks_scope.h"
#include "tests/support/headless_census.h"

class TempRoot;
struct HeadlessFamily;
class Unit;
class Zoo;

// What the headless zoo remembers of a unit between ticks.
struct HeadlessSeen {
  std::int32_t serial = 0, code = -1, step = -1;
  double since = 0.0;  // game minutes of the run when the step began
  bool held = false;   // its hold is noted
  CensusKind kind = CensusKind::NONE;
  std::int16_t subspecies = 0;
  double box_since = -1.0;  // game minutes when it entered a treatment box; -1: in none
};

// Exhibits in a grid, each a square fence with a door in the middle of its
// south side, and road blocks over the rest of a rectangle but for a ring of
// grass round each exhibit; animals in the exhibits, a male and a female of
// each subspecies in turn, grown but far from old; people on the roads, each
// on a cell of its own while there are cells enough.
struct HeadlessZooPlan {
  const char* map;                        // the kit's zoo map to start from
  int origin_x, origin_y;                 // north-west fence corner of the first exhibit
  int columns, rows, side;                // the grid and an exhibit's fence side in cells
  int pitch_x, pitch_y;                   // from one exhibit's corner to the next
  int road_x1, road_y1, road_x2, road_y2;  // the road rectangle (cells, inclusive)
  int animals, visitors, keepers, other_staff;
  bool families;  // the species families beside the grid (headless_families.h)
  // The grid set up as a player keeps a zoo: one kind to an exhibit (the
  // families' kinds in turn, each on its own ground, with its pond and
  // trees), two troughs, and visitors' restrooms, stalls and benches along
  // the road below each exhibit. Off: the subspecies in turn, pairs mixed.
  bool player_built = false;
  // Kept as a player keeps a zoo as it runs: at the start and once a game
  // day (when the calendar's date turns) the trees a kind its keepers do
  // not feed browses (headless_browse_trees.h) and a food dispenser for the
  // kinds they feed (headless_food_dispensers.h).
  bool kept = false;
};

// The golden trace's zoo: two small exhibits on the kit's small map, with
// the families, 29 exhibits in all. Fourteen keepers, one to two exhibits:
// with six, a cure took a keeper about 35 game minutes while the animals'
// hourly sickness checks made more patients than that, nobody got round to
// the droppings (the keepers' last job), and from the second game month the
// exhibits' hygiene fell to nothing, a quarter of the animals lay sick and
// a penguin died of a heat stroke (a disease a keeper cures only once it is
// researched).
inline constexpr HeadlessZooPlan HEADLESS_SMALL_ZOO = {"free-s", 44, 16, 2, 1, 12, 20, 0, 44, 16, 83, 39, 6, 24, 14, 2, true,
                                                       false, true};
// The small zoo's species families alone: the grid's two exhibits stand
// empty and nobody works or visits, for tests of the families' animals.
inline constexpr HeadlessZooPlan HEADLESS_FAMILIES_ZOO = {"free-s", 44, 16, 2, 1, 12, 20, 0, 44, 16, 83, 39, 0, 0, 0, 0, true};
// The visitors' soak: the small zoo's exhibits with roads down to row 63 and
// no families, so visitors walk the longer network.
inline constexpr HeadlessZooPlan HEADLESS_SOAK_ZOO = {"free-s", 44, 16, 2, 1, 12, 20, 0, 44, 16, 83, 63, 6, 24, 3, 2, false};
// The benchmark's zoo: 40 exhibits, 500 animals, 5,000 visitors and 110
// staff on the kit's 250 x 250 map, kept as a player keeps it: 100 keepers
// (40 left 150 animals very sick for want of cures, and with 70 the deaths
// drove them all out) and ten others, hired from the cheapest applicants
// and paid the least the staff panel allows (150 staff at their asking pay
// cost 169,000 a game month against 5,000-10,000 of fees: the zoo was
// broke by its seventh month).
inline constexpr HeadlessZooPlan HEADLESS_BIG_ZOO = {"free-xl", 20, 48, 8, 5, 16, 26, 36, 16, 44, 231, 215,
                                                     500, 5000, 100, 10, false, true, true};
// The benchmarks' full zoo: the same zoo with 150 staff (100 keepers and
// 50 others), the staff a full zoo's tick, frame and save are measured with;
// its money is no concern over the benchmarks' few game hours.
inline constexpr HeadlessZooPlan HEADLESS_BENCH_ZOO = {"free-xl", 20, 48, 8, 5, 16, 26, 36, 16, 44, 231, 215,
                                                       500, 5000, 100, 50, false, true};

class HeadlessSim {
 public:
  static constexpr std::uint32_t TICK_MS = 33;
  static constexpr double HELD_MINUTES = 1440.0;

  // Copies the kit's tree to a temporary game root and loads the game's
  // resources from it; the destructor ends the game and releases them.
  HeadlessSim();
  ~HeadlessSim();
  HeadlessSim(const HeadlessSim&) = delete;
  HeadlessSim& operator=(const HeadlessSim&) = delete;

  // A fresh free game on the plan's map with its additions, the generator
  // seeded first; the trace and the tick count start over.
  void start(const HeadlessZooPlan& plan, std::int32_t seed);
  // One update tick: clock and calendar, then every zoo's process.
  void tick();
  // The game speed a player picks: 1 normal, FAST_SPEED the fastest (each
  // tick then moves the game clock FAST_SPEED times as far).
  static constexpr int FAST_SPEED = 4;
  void set_speed(int level);
  // The longest stay of an animal still inside a treatment box, game minutes.
  double longest_box_stay_now() const;
  // How many animals are in a treatment box now.
  int in_boxes_now() const;
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) tick();
  }

  // FNV-1a over every unit in id order: id, serial, tile, position,
  // facing, its task records, its head order and its action.
  std::uint64_t checksum() const;
  // One line per change of a unit's task or step: "tick unit TASK step",
  // and one "tick unit HELD TASK step" when a unit has stood on one step for
  // more than a game month (1,440 game minutes).
  const std::vector<std::string>& trace() const { return trace_; }
  // Off: no trace lines are kept; the census and the HELD lines go on.
  void set_tracing(bool on) { tracing_ = on; }
  // Births, deaths, arrivals, leavers and task codes since the start.
  const HeadlessCensus& census() const { return census_; }
  Zoo* zoo() const { return zoo_; }
  // Game minutes since the start.
  double minutes() const { return minutes_; }
  std::int64_t ticks() const { return ticks_; }
  // Units of each kind the plan asked for that found a place.
  int placed_animals = 0, placed_people = 0;
  // A grown one (young: a month short of its adult age) on a free cell
  // inside the exhibit whose fence's north-west corner is (x, y).
  bool add_animal_in(int x, int y, int side, std::int16_t subspecies, char sex, bool young);
  // What the headless player does for a kept zoo at the start and once a
  // game day: the trees and the food dispensers its exhibits lack.
  void keep_zoo();
  // Trees planted and food dispensers placed by keep_zoo since the start.
  int trees_planted = 0, dispensers_placed = 0;

 private:
  struct FamilyExhibit {
    const struct HeadlessFamily* family;
    int x, y;
  };
  void build(const HeadlessZooPlan& plan);
  // Paints, digs and fences the family exhibits, before the cages are made.
  // `taken(x, y)`: a cell the plan's own exhibits use.
  std::vector<FamilyExhibit> fence_families(const std::function<bool(int, int)>& taken);
  // Trough, food, the row's items, adults and young.
  void stock_family(const FamilyExhibit& f);
  // The row's items, where they leave the grown animals room.
  void place_family_items(const FamilyExhibit& f);
  // Stores of the kind's food round a player's exhibit, and the trees it
  // browses where its keepers do not feed it.
  void stock_kept_exhibit(int x, int y, int side, std::int16_t subspecies, const HeadlessFamily& family);
  // A bench on the road below an exhibit and, with `stalls`, a restroom,
  // food and drink stalls and a snack machine beside it, clear of its door.
  void add_visitor_services(int x, int y, int side, bool stalls);
  void record_changes();
  // Notes the unit's stay in a treatment box.
  void watch_box(Unit& u, HeadlessSeen& s);

  GameHooksScope hooks_;  // set before the game's tables load, as the program does
  std::unique_ptr<TempRoot> root_;
  std::int32_t saved_seed_ = 0;
  Calendar saved_calendar_;  // put back at the end, for the tests that follow
  Zoo* zoo_ = nullptr;
  std::int64_t ticks_ = 0;
  int speed_ = 1;
  bool tracing_ = true;
  bool kept_ = false;
  std::int32_t kept_date_ = 0;  // the calendar's date at the last keep_zoo
  std::vector<std::string> trace_;
  double minutes_ = 0.0;      // game minutes since the start
  float last_minutes_ = 0.0f;  // the calendar's time of the month at the last tick
  std::vector<HeadlessSeen> seen_;  // by unit id
  HeadlessCensus census_;
};

// The hex text of a checksum, as the golden file keeps it.
std::string checksum_text(std::uint64_t sum);
