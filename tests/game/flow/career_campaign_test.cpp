// The whole career played headless on the data kit's tree: a scripted player
// builds each career scenario's exhibits, stocks them with water and the
// food their animals like, adopts its animals, hires its staff (a keeper for
// every two exhibits among them), builds its stalls and opens its gate
// through the zoo view's placing operations (each leaves its zoo command),
// closes the monthly goals check-in as it comes, and meets the main goals
// before the deadline with the scenario's own money, but not on the first
// game day nor within the first fifth of the time limit: the goals ask for
// time (the visitors come over the months). A player who does nothing loses
// at the deadline. Runs at the fast speed and prints the table of the game
// days (months) each scenario took against its time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/dates.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/human_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/player_data.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item_res.h"
#include "game/screens/win_lose_screen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/scenario_suite.h"
#include "tests/support/zoo_player_moves.h"

namespace {

struct Exhibit {
  const char* subspecies;
  const char* sexes;  // one adult per letter
  bool bars;          // iron bars for the strong and the dangerous
};

struct Plan {
  std::int16_t scenario;
  std::vector<Exhibit> exhibits;
  std::vector<const char*> items;  // stalls and shops, by item type name
  std::vector<const char*> staff;  // by person type code
  bool open;                       // the gate starts shut
};

// Six exhibit places on the open ground every career map keeps for the player.
constexpr int SIDE = 10;
constexpr int CORNERS[6][2] = {{44, 16}, {58, 16}, {72, 16}, {44, 32}, {58, 32}, {72, 32}};

const Plan PLANS[] = {
    {6, {{"PLNZEBRA", "MF", false}, {"SIKADEER", "MF", false}}, {}, {}, false},
    {7, {{"PLNZEBRA", "MF", false}, {"OSTRICH", "MF", false}}, {"FOODSTAL"}, {}, false},
    {8, {{"PLNZEBRA", "F", false}, {"OSTRICH", "F", false}, {"REDKANGA", "F", false}}, {}, {}, false},
    {9, {{"PLNZEBRA", "MF", false}}, {"FOODSTAL", "FOODSTAL"}, {}, true},
    {10,
     {{"PLNZEBRA", "MF", false},
      {"SIKADEER", "MF", false},
      {"REDDEER", "MF", false},
      {"REDKANGA", "MF", false}},
     {},
     {"VET"},
     false},
    {11, {{"DROMEDAR", "MF", false}, {"OSTRICH", "MF", false}}, {}, {}, false},
    {12, {{"POLARBR", "MF", true}, {"EMPPENG", "MF", false}, {"REDDEER", "MF", false}}, {}, {}, false},
    {13,
     {{"PLNZEBRA", "MF", false}, {"REDKANGA", "MF", false}},
     {"FOODSTAL", "DRINKSTL"},
     {"ZOOKEEP", "GROUNDSK", "MAINTWRK"},
     true},
    {14, {{"LWGORILL", "MF", true}, {"JAGUAR", "MF", true}, {"MANDRILL", "MF", false}}, {}, {}, false},
    {15, {{"BENGTIGR", "MF", true}, {"AFRLION", "MF", true}, {"LEOPARD", "MF", true}}, {}, {"VET"}, false},
    {16, {{"OSTRICH", "MF", false}}, {"FOODSTAL", "FOODSTAL", "DRINKSTL", "DRINKSTL"}, {}, true},
    {17,
     {{"GALTORT", "MF", false}, {"SALTCROC", "MF", true}, {"KOMODO", "MF", true}},
     {},
     {"ZOOKEEP", "ZOOKEEP", "VET"},
     false},
    {18, {{"AFRELEPH", "MF", true}, {"ASIELEPH", "MF", true}}, {}, {"ZOOKEEP", "ZOOKEEP"}, false},
    {19, {{"PUMA", "MF", true}, {"MTNZEBRA", "MF", false}, {"BACTRIAN", "MF", false}}, {}, {}, false},
    {20,
     {{"PLNZEBRA", "MF", false},
      {"REDKANGA", "MF", false},
      {"OSTRICH", "MF", false},
      {"SIKADEER", "MF", false},
      {"DROMEDAR", "MF", false}},
     {"FOODSTAL", "DRINKSTL"},
     {"ZOOKEEP", "ZOOKEEP", "GROUNDSK", "MAINTWRK"},
     true},
    {21,
     {{"GIANTPAN", "MF", true},
      {"PLNZEBRA", "MF", false},
      {"BENGTIGR", "MF", true},
      {"REDKANGA", "MF", false},
      {"OSTRICH", "MF", false},
      {"SIKADEER", "MF", false}},
     {},
     {"ZOOKEEP", "ZOOKEEP", "GROUNDSK", "MAINTWRK", "VET"},
     false},
};

// The free game's special maps and the scenario whose win unlocks each.
struct SpecialMap {
  const char* map;
  std::int16_t by;
};
constexpr SpecialMap SPECIAL_MAPS[] = {{"LEVEL05", 6},  {"LEVEL09", 11}, {"LEVEL11", 10},
                                       {"LEVEL19", 12}, {"LEVEL12", 14}, {"LEVEL20", 17},
                                       {"LEVEL15", 19}, {"LEVEL17", 21}, {"LEVEL10", 10}};

constexpr std::int32_t CAMPAIGN_SEED = 2104;

// Ticks of a game day (one turn of the clock, a month) at the fast speed.
constexpr double DAY_TICKS = 10910.0;
// The share of its time limit the scripted player needs at least to meet a
// scenario's main goals: goals met on the first day are no challenge.
constexpr double MIN_SHARE = 0.2;

class CareerCampaign : public ScenarioSuiteTest {
 protected:
  void SetUp() override {
    ScenarioSuiteTest::SetUp();
    sim.set_speed(HeadlessSim::FAST_SPEED);
  }

  // Each start from its own seed: the visitors' arrivals do not depend on the tests run before.
  static void start(std::int16_t scenario) {
    // The player reads the scenario's introduction, closes it and picks the fastest speed.
    start_scenario(scenario, CAMPAIGN_SEED + scenario);
    shared_sim->set_speed(HeadlessSim::FAST_SPEED);
  }
  static Zoo& zoo() { return *zoo_array.get(1); }

  // A square of fence drawn side by side as the line tool draws it, then its
  // door placed on the middle of the south side.
  static void build_exhibit(int x, int y, bool bars) {
    const int sides[4][4] = {{x, y, x + SIDE, y},
                             {x + SIDE, y, x + SIDE, y + SIDE},
                             {x, y + SIDE, x + SIDE, y + SIDE},
                             {x, y, x, y + SIDE}};
    for (const auto& s : sides)
      zoo_player::fence_line(zoo(), bars ? "BAR_P" : "FNC_P", s[0], s[1], s[2], s[3]);
    EXPECT_TRUE(zoo_player::place_item(zoo(), bars ? "BAR_D" : "FNC_D", x + SIDE / 2 - 1, y + SIDE))
        << "the exhibit's door";
  }

  // A grown animal adopted onto the first cell inside the square that takes it.
  static bool adopt(int x, int y, const char* code, char sex) {
    return zoo_player::adopt(zoo(), code, sex, x + 2, y + 4, x + SIDE - 2, y + SIDE - 2);
  }

  static bool build_item(const char* name, int x, int y) { return zoo_player::place_item(zoo(), name, x, y); }

  // The first item type of the kind (of the animal food class when
  // `food`); 0 for none.
  static std::int16_t type_of_kind(std::int16_t kind, bool food) {
    for (int t = 1; t <= item_res.count(); ++t)
      if (item_res[t].kind == kind && (!food || item_res[t].item_class == ITEM_CLASS_ANIMAL_FOOD))
        return static_cast<std::int16_t>(t);
    return 0;
  }
  // Food the subspecies likes, the first of its list on offer.
  static std::int16_t liked_food(const char* code) {
    const Subspecies& s = species_res.subspecies(species_res.find_subspecies(code));
    for (int f = 0; f < s.food_count; ++f)
      if (const std::int16_t t = type_of_kind(s.food[f].kind, true)) return t;
    return 0;
  }

  // A trough and two stores of the food the animals like inside the
  // square, along its north side, as a player stocks a new exhibit.
  static void stock_exhibit(int x, int y, const char* code) {
    const std::int16_t trough = type_of_kind(ITEM_KIND_WATER_CONTAINER, false), food = liked_food(code);
    ASSERT_NE(food, 0) << code << " likes a food on sale";
    EXPECT_TRUE(build_item(item_res[trough].name, x + 2, y + 2)) << "trough for " << code;
    EXPECT_TRUE(build_item(item_res[food].name, x + SIDE / 2, y + 2))
        << item_res[food].name << " for " << code;
    EXPECT_TRUE(build_item(item_res[food].name, x + SIDE - 3, y + 2))
        << item_res[food].name << " for " << code;
  }

  // The first applicant of the kind, placed on the open ground below the exhibits.
  static bool hire(const char* code, int x, int y) { return zoo_player::hire(zoo(), code, x, y); }

  // Everything the plan uses is on offer in the scenario from its start.
  static void expect_available(const Plan& plan, const Scenario& s) {
    for (const Exhibit& e : plan.exhibits) {
      EXPECT_EQ(s.species_availability(species_res.find_subspecies(e.subspecies)), AVAILABLE_AT_ONCE)
          << e.subspecies;
      for (const char* fence : {e.bars ? "BAR_P" : "FNC_P", e.bars ? "BAR_D" : "FNC_D"})
        EXPECT_EQ(s.item_availability(static_cast<std::int16_t>(item_res.find(fence))), AVAILABLE_AT_ONCE)
            << fence;
    }
    for (const char* item : plan.items)
      EXPECT_EQ(s.item_availability(static_cast<std::int16_t>(item_res.find(item))), AVAILABLE_AT_ONCE)
          << item;
    for (const char* person : plan.staff)
      EXPECT_TRUE(s.staff_available(static_cast<std::int16_t>(human_res.find(person)))) << person;
  }

  static void carry_out(const Plan& plan) {
    for (std::size_t e = 0; e < plan.exhibits.size(); ++e) {
      const Exhibit& ex = plan.exhibits[e];
      build_exhibit(CORNERS[e][0], CORNERS[e][1], ex.bars);
      stock_exhibit(CORNERS[e][0], CORNERS[e][1], ex.subspecies);
      for (const char* sex = ex.sexes; *sex; ++sex)
        EXPECT_TRUE(adopt(CORNERS[e][0], CORNERS[e][1], ex.subspecies, *sex)) << ex.subspecies << " " << *sex;
    }
    int x = 20;
    for (const char* item : plan.items) {
      EXPECT_TRUE(build_item(item, x, 72)) << item;
      x += 5;
    }
    x = 58;
    for (const char* person : plan.staff) {
      EXPECT_TRUE(hire(person, x, 50)) << person;
      x += 2;
    }
    // A keeper for every two exhibits refills their food.
    const auto keepers = std::count_if(plan.staff.begin(), plan.staff.end(),
                                       [](const char* p) { return std::string(p) == "ZOOKEEP"; });
    for (auto k = keepers; k < std::ptrdiff_t((plan.exhibits.size() + 1) / 2); ++k) {
      EXPECT_TRUE(hire("ZOOKEEP", x, 50)) << "keeper";
      x += 2;
    }
    if (plan.open) zoo().open();  // the bottom bar's open button
  }

  // The win unlocked the scenario's special maps, named in the company's
  // notices, and its ready-made exhibits.
  static void expect_unlocks(std::int16_t scenario, const Scenario& s, const std::set<std::string>& known) {
    const Group& company = *group_array.get(1);
    for (const SpecialMap& m : SPECIAL_MAPS) {
      if (m.by != scenario) continue;
      EXPECT_TRUE(player_data.has_name(m.map)) << m.map;
      bool noticed = false;
      for (int i = 0; i < company.unlocked_map_count; ++i)
        noticed |= std::string(company.unlocked_maps[i]) == m.map;
      if (!known.count(m.map)) {
        EXPECT_TRUE(noticed) << m.map << " is named in the unlock notice";
      }
    }
    for (const std::int16_t e : s.unlock_exhibits) {
      const std::string design =
          std::string("EXHIBIT\\UNLOCKED\\00") + species_res.subspecies(e).code + ".XBT";
      EXPECT_TRUE(Util::file_exists(design.c_str())) << design;
    }
  }

  // Ticks until the scenario is decided or the budget is spent. The
  // month's goals check-in pauses the game: the player reads it and plays on.
  void play(int ticks) {
    for (int i = 0; i < ticks && game.result == 0; ++i) {
      sim.tick();
      if (game.result == 0 && win_lose_screen.is_open()) win_lose_screen.hide();
    }
  }
};

// Game minutes of the calendar since year 0: a month is one turn of the clock.
double game_minutes() {
  return (double(calendar.year) * 12.0 + double(calendar.month)) * Calendar::MONTH_MINUTES + calendar.minutes;
}

// The deadline month's last minutes reached from the start: the month's end
// decides the scenario.
void jump_to_deadline() {
  const std::int32_t deadline = game.deadline_date();
  std::int32_t y = dates.day_number_to_date(deadline, 'Y'), m = dates.day_number_to_date(deadline, 'M') - 1;
  if (m < 1) m = 12, --y;
  calendar.set_current_date(y, m, 1);
  calendar.minutes = Calendar::MONTH_MINUTES - 2.0f;
}

TEST_F(CareerCampaign, EveryCareerScenarioIsWonInTimeByAScriptedPlayerAndLostByDoingNothing) {
  std::string table =
      "scenario  name                  type  won  days to goals  time limit  share  cash left  doing "
      "nothing\n";
  for (const Plan& plan : PLANS) {
    SCOPED_TRACE(plan.scenario);
    const Scenario* found = scenario_res.find_number(plan.scenario);
    ASSERT_NE(found, nullptr) << "the kit ships the scenario";
    const Scenario& s = *found;
    expect_available(plan, s);

    start(plan.scenario);
    ASSERT_EQ(game.scenario_number, plan.scenario);
    play(100);  // past the first goal checks
    EXPECT_EQ(game.result, 0) << "nothing done, nothing won";
    jump_to_deadline();
    play(200);
    EXPECT_EQ(game.result, -1) << "the deadline passed with the goals unmet";
    const bool lost = game.result == -1;

    start(plan.scenario);
    std::set<std::string> known;  // a map unlocked before is noticed only the first time
    for (const SpecialMap& m : SPECIAL_MAPS)
      if (player_data.has_name(m.map)) known.insert(m.map);
    const double begun = game_minutes();
    carry_out(plan);
    EXPECT_GE(group_array.get(1)->cash(), 0.0f) << "the plan stays within the starting cash";
    const int limit = game.time_limit_months;
    // The deadline decides it at the latest (a game day is a month).
    play(int(double(limit) * DAY_TICKS * 1.1));
    const double days = (game_minutes() - begun) / double(Calendar::MONTH_MINUTES);
    const bool won = game.result == 1 && calendar.date < game.deadline_date();
    EXPECT_TRUE(won) << s.name << ": result " << static_cast<int>(game.result);
    EXPECT_GT(days, 1.0) << "the main goals take more than the first game day";
    EXPECT_GE(days, MIN_SHARE * limit) << "the main goals take a fair share of the time";
    expect_unlocks(plan.scenario, s, known);
    char line[200];
    std::snprintf(line, sizeof line, "%8d  %-20s  %4d  %3s  %13.2f  %10d  %4.0f%%  %9.0f  %s\n",
                  plan.scenario, s.name.c_str(), s.type, won ? "yes" : "no", days, limit,
                  100.0 * days / limit, group_array.get(1)->cash(), lost ? "lost" : "NOT LOST");
    table += line;
  }
  std::fputs(table.c_str(), stdout);
  for (const SpecialMap& m : SPECIAL_MAPS) EXPECT_TRUE(player_data.has_name(m.map)) << m.map << " can be won";
}

}  // namespace
