// The game object: its guarded start-up and tear-down over the data kit's
// tree, free and scenario starts, the goals, the deadline and the stars.
#include "game/flow/game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/core/util.h"
#include "game/data/environment_sys_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/player_data.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/staff_kinds.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/option_menu.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

struct Recorder : LoadingSteps {
  void step(const char* text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

TEST(GameStars, HalvesAreTruncated) {
  struct Case {
    float score, stars;
    std::uint8_t half;
  };
  for (const Case c : {Case{0.0f, 0.0f, 0}, Case{9.99f, 0.0f, 0}, Case{10.0f, 0.5f, 1}, Case{95.0f, 4.5f, 1},
                       Case{100.0f, 5.0f, 0}, Case{120.0f, 6.0f, 0}}) {
    std::uint8_t half = 9;
    EXPECT_FLOAT_EQ(Game::score_to_stars(c.score, half), c.stars) << c.score;
    EXPECT_EQ(half, c.half) << c.score;
  }
}

TEST(GameRecord, EighteenBytesWithTheReservedByteZero) {
  Game g;
  g.kind = GAME_KIND_SCENARIO;
  g.scenario_number = 12;
  g.previous_scenario_number = 11;
  g.time_limit_months = 24;
  g.result = -1;
  g.reserved = 5;
  std::uint8_t bytes[Game::RECORD_SIZE];
  g.write_record(bytes);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 12);
  EXPECT_EQ(bytes[3], 11);
  EXPECT_EQ(bytes[10], 24);
  EXPECT_EQ(bytes[14], 0xFF);
  EXPECT_EQ(bytes[17], 0);
  Game back;
  back.read_record(bytes);
  EXPECT_EQ(back.scenario_number, 12);
  EXPECT_EQ(back.result, -1);
  EXPECT_EQ(back.time_limit_months, 24);
}

TEST(GameFreeSetup, MapNamesAndWallLetters) {
  std::int16_t side = 0;
  EXPECT_EQ(free_game_map_name(0, side), "free-s");
  EXPECT_EQ(side, 100);
  EXPECT_EQ(free_game_map_name(3, side), "free-xl");
  EXPECT_EQ(side, 250);
  EXPECT_EQ(free_game_map_name(4, side), "free-");
  EXPECT_EQ(side, 100);
  EXPECT_EQ(wall_variant_name("qv_wall1", "qv_wall3"), "qv_wall3");
  EXPECT_EQ(wall_variant_name("qv_wall1x", "qv_wallQ"), "qv_wallQx");
  EXPECT_EQ(wall_variant_name("short", "qv_wall3"), "") << "a name under 8 characters leaves the wall";
  EXPECT_EQ(wall_variant_name("qv_wall1", "wall"), "");
}

TEST(GameStartSpecies, ScannedFromTheLast) {
  Game g;
  g.add_start_species(4);
  g.add_start_species(9);
  EXPECT_EQ(g.start_species_count(), 2);
  EXPECT_EQ(g.start_species(2), 9);
  EXPECT_TRUE(g.is_start_species(4));
  EXPECT_FALSE(g.is_start_species(5));
  g.clear_start_species();
  EXPECT_EQ(g.start_species_count(), 0);
}

// One start-up of the data kit's tree for the suite.
class GameWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    saved_seed = util.get_seed();
    root = new TempRoot;
    copy_game_data_tree(root->path());
    resource_sets.load();
    set_loading_steps(&startup);
    game.init();
    game.load_resources();
    set_loading_steps(nullptr);
  }
  static void TearDownTestSuite() {
    game.end_game();
    game.release_resources();
    game.deinit();
    resource_sets.release();
    delete root;
    root = nullptr;
    util.set_seed(saved_seed);
  }
  void SetUp() override {
    util.set_seed(1);
    // The world starts empty: a test outside the game may have put groups
    // and zoos of its own straight into the lists.
    game.end_game();
    zoo_array.release_all();
    firm_array.release();
    group_array.release();
  }
  void TearDown() override {
    main_menu.hide();  // opened over the background zoo; later tests expect no menu
    game.end_game();
    // The kit's scenarios again, without the tests' own.
    ASSERT_TRUE(resource_sets.select(resource_sets.find_set("STD")));
    scenario_res.init();
    resource_sets.close_set();
  }
  static TempRoot* root;
  static Recorder startup;
  static std::int32_t saved_seed;
};
TempRoot* GameWorld::root = nullptr;
std::int32_t GameWorld::saved_seed = 0;
Recorder GameWorld::startup;

TEST_F(GameWorld, TheStartUpShowsEveryStepInOrderAndASecondLoadDoesNothing) {
  const auto steps = resource_steps();
  ASSERT_EQ(steps.size(), 104u);
  ASSERT_EQ(startup.texts.size(), 104u);
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(startup.texts[i], steps[i].text) << i;
  EXPECT_EQ(startup.texts.front(), "game_play_res.init()");
  EXPECT_EQ(startup.texts[42], "player_data.init()");
  EXPECT_EQ(startup.texts.back(), "demo_screen.init()");
  Recorder again;
  set_loading_steps(&again);
  game.load_resources();
  set_loading_steps(nullptr);
  EXPECT_TRUE(again.texts.empty());
  EXPECT_EQ(game.resources_loaded, 1);
  EXPECT_EQ(game.settings_loaded, 1);
  // Every step the release order names is a step of the start-up.
  for (const char* text : resource_release_order()) {
    bool found = false;
    for (const ResourceStep& step : steps) found = found || std::string(step.text) == text;
    EXPECT_TRUE(found) << text;
  }
}

TEST_F(GameWorld, TheReleaseTakesAnEmptyStepBeforeEachReleaseAndALastOne) {
  Recorder steps;
  set_loading_steps(&steps);
  game.release_resources();
  EXPECT_EQ(game.resources_loaded, 0);
  // The listed releases, the path finder's and the last step at least.
  EXPECT_GE(steps.texts.size(), resource_release_order().size() + 2);
  for (const std::string& text : steps.texts) EXPECT_EQ(text, "");
  Recorder again;
  set_loading_steps(&again);
  game.release_resources();
  EXPECT_TRUE(again.texts.empty()) << "nothing loaded: nothing to release";
  game.load_resources();  // back for the suite's other tests
  set_loading_steps(nullptr);
  EXPECT_EQ(game.resources_loaded, 1);
}

TEST_F(GameWorld, TheKitsTimeScaleKeepsAFastFrameUnderTenGameMinutes) {
  // The longest frame counted is 1000 ms at speed 4.
  EXPECT_LT(4000.0f * info_constants.minutes_per_ms, 10.0f);
  EXPECT_GT(info_constants.max_loan_drift, 0.0f);
  EXPECT_GE(info_constants.gm_gd, 1);
}

TEST_F(GameWorld, EndAndClearAreGuardedAndLeaveEmptyLists) {
  game.open_main_menu(false);
  EXPECT_EQ(game.world_ready, 1);
  EXPECT_GE(zoo_array.size(), 1);
  ASSERT_NE(zoo_view.current_zoo(), nullptr) << "the zoo view shows the main menu's zoo";
  EXPECT_NE(group_array.get(1), nullptr);
  EXPECT_NE(group_array.get(2), nullptr);
  EXPECT_FLOAT_EQ(group_array.get(1)->cash(), 1000000.0f);
  EXPECT_EQ(calendar.year, 2004);
  EXPECT_EQ(calendar.month, 4);
  EXPECT_FLOAT_EQ(calendar.minutes, 480.0f);

  Recorder steps;
  set_loading_steps(&steps);
  game.clear_world();
  EXPECT_TRUE(steps.texts.empty()) << "the world is there: a second clear does nothing";
  game.end_game();
  EXPECT_EQ(steps.texts.size(), 17u);
  for (std::int32_t id = 1; id <= zoo_array.size(); ++id) EXPECT_EQ(zoo_array.get(id), nullptr);
  for (std::int32_t id = 1; id <= firm_array.size(); ++id) EXPECT_EQ(firm_array.get(id), nullptr);
  for (std::int32_t id = 1; id <= group_array.size(); ++id) EXPECT_EQ(group_array.get(id), nullptr);
  for (std::int32_t id = 1; id <= item_array.size(); ++id) EXPECT_EQ(item_array.get(id), nullptr);
  for (std::int32_t id = 1; id <= unit_array.size(); ++id) EXPECT_EQ(unit_array.get(id), nullptr);
  steps.texts.clear();
  game.end_game();
  EXPECT_TRUE(steps.texts.empty()) << "no world: a second end does nothing";

  option_menu.save_button.disable();  // as the menu leaves them after a tutorial
  option_menu.load_button.disable();
  game.clear_world();
  EXPECT_EQ(steps.texts.size(), 15u);
  set_loading_steps(nullptr);
  EXPECT_TRUE(option_menu.save_button.enabled) << "the quick save key works in the new world";
  EXPECT_TRUE(option_menu.load_button.enabled);
  // The creation wrappers give the next serial number: the next unit gets 1.
  EXPECT_EQ(unit_array.last_serial(), 0);
}

TEST_F(GameWorld, FreeGameStartSpeciesFollowThePercentage) {
  int researchable = 0;
  for (int i = 1; i <= species_res.subspecies_count(); ++i) researchable += species_res.is_researchable(i);
  ASSERT_GT(researchable, 0);
  FreeGameSetup setup;
  setup.zoo_name = "Percent Zoo";
  setup.funds = 50000;
  for (const std::int16_t percent : {0, 100}) {
    setup.species_percent = percent;
    game.start_game({GAME_KIND_FREE, 0, 0, 0, &setup});
    EXPECT_EQ(game.start_species_count(), percent == 0 ? 0 : researchable);
    for (int i = 1; i <= game.start_species_count(); ++i)
      EXPECT_TRUE(species_res.is_researchable(game.start_species(i)));
    EXPECT_FLOAT_EQ(group_array.get(1)->cash(), 50000.0f);
    EXPECT_EQ(game.time_limit_months, Game::NO_TIME_LIMIT);
  }
}

// Before play the models of the animals some zoo has are loaded with their
// animations; an animal model nobody uses is let go.
TEST_F(GameWorld, PreloadingKeepsTheAnimalModelsInUseAndLetsTheOthersGo) {
  FreeGameSetup setup;
  game.start_game({GAME_KIND_FREE, 0, 0, 0, &setup});
  Zoo* zoo = zoo_array.get(1);
  ASSERT_NE(zoo, nullptr);
  std::int16_t used = 0, unused = 0;
  for (int i = 1; i <= model_species_res.count() && !unused; ++i) {
    const std::int16_t number = model_species_res.record(i).model_number;
    if (number < 1) continue;
    if (!used)
      used = static_cast<std::int16_t>(i);
    else if (number != model_species_res.record(used).model_number)
      unused = static_cast<std::int16_t>(i);
  }
  ASSERT_NE(unused, 0);
  AnimalRecord record;
  record.init(used, 0, unit_hooks().calendar_date(), nullptr, nullptr);
  ASSERT_NE(zoo->add_animal(50, 50, record, false), nullptr);
  ModelEntry& kept = model_res[model_species_res.record(used).model_number];
  ModelEntry& dropped = model_res[model_species_res.record(unused).model_number];
  kept.unload();
  ASSERT_NE(dropped.model(), nullptr);
  game.preload_models();
  EXPECT_TRUE(kept.loaded());
  EXPECT_FALSE(dropped.loaded());
  EXPECT_TRUE(model_res[model_human_res.record(1).model_number].loaded()) << "people are always loaded";
}

TEST_F(GameWorld, AnUnknownSizeCodeMakesAnEmptyHundredSquareMap) {
  FreeGameSetup setup;
  setup.map_size = 4;
  setup.terrain = 3;
  game.start_game({GAME_KIND_FREE, 0, 0, 0, &setup});
  Zoo* zoo = zoo_array.get(1);
  ASSERT_NE(zoo, nullptr);
  EXPECT_EQ(zoo->width, 100);
  EXPECT_EQ(zoo->height, 100);
  EXPECT_EQ(zoo->corner(50, 50)->terrain_type(), 3);
  EXPECT_EQ(zoo->base_terrain & 0x3F, 3);
}

TEST_F(GameWorld, AWallLetterWithNoTypeLeavesTheWalls) {
  const auto wall_types = [] {
    std::vector<std::int16_t> types;
    Zoo* zoo = zoo_array.get(1);
    for (const bool list : {true, false})
      for (std::int32_t n = 1; zoo && n <= zoo->item_count(list); ++n)
        if (item_res[zoo->item(n, list)->type].item_class == 37) types.push_back(zoo->item(n, list)->type);
    return types;
  };
  FreeGameSetup setup;
  setup.zoo_file = "free-s";
  game.start_game({GAME_KIND_FREE, 0, 0, 0, &setup});
  const std::vector<std::int16_t> before = wall_types();
  ASSERT_FALSE(before.empty());
  setup.wall_type = static_cast<std::int16_t>(item_res.find("ENTRMACH"));  // "qv_wallH-4" does not exist
  setup.entrance_type = static_cast<std::int16_t>(item_res.find("ENTRANCE"));
  ASSERT_NE(setup.wall_type, 0);
  game.start_game({GAME_KIND_FREE, 0, 0, 0, &setup});
  EXPECT_EQ(wall_types(), before);
  ASSERT_NE(zoo_array.get(1)->entrance(), nullptr);
  EXPECT_EQ(zoo_array.get(1)->entrance()->type, setup.entrance_type);
}

TEST_F(GameWorld, PlayerDataKeepsKnownSpeciesCodesAndDropsTheOthers) {
  ASSERT_GE(species_res.subspecies_count(), 1);
  const char* known = species_res.subspecies(1).code;
  std::vector<std::uint8_t> bytes(PlayerData::HEADER_SIZE, 0);
  bytes[14] = 2;  // two species codes, no names
  for (const char* code : {known, "NOSUCHSP"}) {
    char field[PlayerData::CODE_SIZE] = {};
    std::strncpy(field, code, PlayerData::CODE_SIZE - 1);
    bytes.insert(bytes.end(), field, field + sizeof field);
  }
  PlayerData data;
  ASSERT_TRUE(data.read_bytes(bytes));
  ASSERT_EQ(data.species().size(), 1u);
  EXPECT_EQ(data.species()[0], 1);
  // What is written reads back the same.
  PlayerData back;
  ASSERT_TRUE(back.read_bytes(data.write_bytes()));
  EXPECT_EQ(back.species(), data.species());
}

// A scenario script over the kit's free map, added beside the kit's own;
// its one goal is a loan of 500.
void add_test_scenario(const char* entry, const char* map, const char* environment = nullptr) {
  std::string error;
  const std::string text =
      std::string(
          "START_DATE 2010/3/1\nVIRTUAL_START_YEAR 1\nSTART_TIME 9:00\nTIME_LIMIT 1\n"
          "PLAYER_CASH 25000\nAI_CASH 40000\nZOO_FILE ") +
      map + "\nZOO_NAME Scenario Zoo\nADMISSION_FEE 10\n" +
      (environment ? std::string("ZOO_ENV ") + environment + ".ENV\n" : std::string()) +
      "GOAL_STR Borrow\nGOAL_VALUE total_loan\nGOAL_CMP_OPERATOR >=\nGOAL_TARGET 500\nGOAL_TYPE MAIN\n";
  ASSERT_TRUE(scenario_res.add_script(entry, text, error)) << error;
}

TEST_F(GameWorld, ScenarioStartsWonAndLost) {
  add_test_scenario("SCENARIO30", "free-s.ZOO");
  player_profile.init();
  game.start_game({GAME_KIND_SCENARIO, 30, 0, 0, nullptr});
  ASSERT_EQ(game.kind, GAME_KIND_SCENARIO);
  EXPECT_EQ(game.scenario_number, 30);
  EXPECT_EQ(game.auto_save_pending, 1);
  EXPECT_EQ(calendar.year_base, 1);
  EXPECT_FLOAT_EQ(calendar.minutes, 540.0f);
  EXPECT_FLOAT_EQ(group_array.get(1)->cash(), 25000.0f);
  EXPECT_FLOAT_EQ(group_array.get(2)->cash(), 40000.0f);
  ASSERT_NE(zoo_array.get(1), nullptr);
  EXPECT_TRUE(zoo_array.get(1)->is_open());
  EXPECT_FLOAT_EQ(zoo_array.get(1)->firm()->admission_fee(), 10.0f);
  EXPECT_EQ(group_array.get(1)->firm_count(), 1) << "the zoo's firm joins its group";
  // The player character stands on a road near the entrance.
  Zoo& zoo = *zoo_array.get(1);
  const Unit* character = zoo.player_character();
  ASSERT_NE(character, nullptr);
  const Item* entrance = zoo.entrance();
  ASSERT_NE(entrance, nullptr);
  EXPECT_GE(character->tile_x, entrance->x1 - 4);
  EXPECT_LE(character->tile_x, entrance->x2 + 4);
  EXPECT_GE(character->tile_z, entrance->z1 - 4);
  EXPECT_LE(character->tile_z, entrance->z2 + 4);
  EXPECT_NE(zoo.cell(character->tile_x, character->tile_z)->road_piece_id(), 0);

  game.check_scenario_won();
  EXPECT_EQ(game.result, 0);
  calendar.next_month();
  EXPECT_EQ(game.result, -1) << "the first month change on the deadline";
  ASSERT_EQ(player_profile.result_count(), 1);
  EXPECT_EQ(player_profile.results[0].result, RESULT_TIME_RAN_OUT);
  group_array.get(1)->add_to_balance(ACCOUNT_LOAN, 500.0f);
  game.check_scenario_won();
  EXPECT_EQ(game.result, -1) << "nothing checks the goals once the result is set";

  game.start_game({GAME_KIND_SCENARIO, 30, 0, 0, nullptr});
  EXPECT_EQ(game.result, 0);
  EXPECT_EQ(game.previous_scenario_number, 30);
  EXPECT_EQ(player_profile.result_count(), 0) << "the profile of the scenario's start is back after the loss";
  group_array.get(1)->add_to_balance(ACCOUNT_LOAN, 500.0f);
  game.check_scenario_won();
  EXPECT_EQ(game.result, 1);
  ASSERT_EQ(player_profile.result_count(), 1);
  EXPECT_EQ(player_profile.results[0].result, RESULT_WON);
  EXPECT_EQ(player_profile.finished_count, 1);
}

// A decision: the land grid is a view setting of the game it was switched on
// in; the next free game or scenario starts without it.
TEST_F(GameWorld, ANewGameOrScenarioStartsWithTheLandGridOff) {
  add_test_scenario("SCENARIO30", "free-s.ZOO");
  player_profile.init();
  FreeGameSetup setup;
  for (const GameStartRequest& next : {GameStartRequest{GAME_KIND_SCENARIO, 30, 0, 0, nullptr},
                                       GameStartRequest{GAME_KIND_FREE, 0, 0, 0, &setup}}) {
    game.start_game({GAME_KIND_FREE, 0, 0, 0, &setup});
    zoo_view.view_options |= ZooView::LAND_GRID;  // the g key
    game.start_game(next);
    EXPECT_EQ(zoo_view.view_options & ZooView::LAND_GRID, 0) << "kind " << int(next.kind);
  }
}

// A scenario's zoo is built with the environment its entry names; every
// environment the kit's scenarios name is in the kit.
TEST_F(GameWorld, AScenarioZooIsBuiltWithItsEntrysEnvironment) {
  for (int i = 1; i <= scenario_res.count(); ++i)
    for (const ScenarioZooEntry& zoo : scenario_res.scenario(i).zoos)
      EXPECT_NE(environment_sys_res.find_environment(zoo.environment.c_str()), 0)
          << scenario_res.scenario(i).entry_name << ": " << zoo.environment;
  add_test_scenario("SCENARIO32", "free-s.ZOO", "ZOOS2L1D");
  player_profile.init();
  game.start_game({GAME_KIND_SCENARIO, 32, 0, 0, nullptr});
  ASSERT_NE(zoo_array.get(1), nullptr);
  const Environment& environment = zoo_array.get(1)->environment;
  EXPECT_EQ(environment.setting_name(), "ZOOS2L1D");
  EXPECT_EQ(environment.setting, environment_sys_res.find_environment("ZOOS2L1D"));
}

TEST_F(GameWorld, AnUnlistedScenarioZooReturnsToTheMainMenu) {
  add_test_scenario("SCENARIO31", "no-such-map");
  BoxRecorder boxes;
  game.start_game({GAME_KIND_SCENARIO, 31, 0, 0, nullptr});
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(game.kind, GAME_KIND_FREE);
  EXPECT_EQ(game.scenario_number, 0);
  EXPECT_EQ(game.world_ready, 1);
}

}  // namespace
