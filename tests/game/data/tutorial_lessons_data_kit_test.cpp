// The data kit's part of tutorials 3 and 4: their page files, the item kinds
// the lessons name (offices, exhibit signs, eucalyptus, rock scrub, wooden
// shelters) with types the catalogues show and the scenarios make
// available, every staff kind hireable in scenario 3, and tutorial 4's zoo
// with a kangaroo inside an enclosure.
#include <gtest/gtest.h>

#include <cstring>
#include <strings.h>

#include "engine/core/resource_sets.h"
#include "game/data/human_res.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/animals/unit_animal.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// The first type of the kind the catalogues show; 0 for none.
int shown_type_of_kind(int kind) {
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == kind && (item_res[i].flags & ITEM_TYPE_INTERFACE_SHOW)) return i;
  return 0;
}

// The game's tables for one test, released however it ends: the next test
// must not find tables whose files went with this test's folder.
struct LoadedTables {
  LoadedTables() {
    resource_sets.load();
    load_game_resources();
  }
  ~LoadedTables() {
    zoo_array.release_all();
    group_array.release();
    release_game_resources();
    resource_sets.release();
  }
};

TEST(TutorialLessonsDataKit, PagesKindsAvailabilityStaffAndTheKangarooZoo) {
  TempRoot root;
  copy_game_data_tree(root.path());
  const LoadedTables tables;

  for (const auto& [tutorial, pages] : {std::pair{3, 12}, std::pair{4, 19}}) {
    tutorial_state.start(static_cast<std::uint8_t>(tutorial));
    EXPECT_EQ(tutorial_state.page_count(), pages) << "tutorial " << tutorial;
    tutorial_state.stop();
  }
  tutorial_state.clear();

  const struct {
    const char* code;
    int kind;  // 0: found by code
    const char* category;
    int scenario;
  } kinds[] = {{"OFFICE", 50, "LSTRUC", 3},  {"EXHIBIT", 51, "EEOBJ", 3},   {"FLR_EUCA", 0, "FLORA", 4},
               {"RKSCRUB", 0, "ROCK", 4},    {"WOODSHEL", 0, "SHELTE", 4}};
  for (const auto& k : kinds) {
    const int kind = item_res.find_kind(k.code);
    ASSERT_GT(kind, 0) << k.code;
    if (k.kind) {
      EXPECT_EQ(kind, k.kind) << k.code;
    }
    EXPECT_EQ(strcasecmp(item_res.kind_info(kind).interface_category, k.category), 0) << k.code;
    const int type = shown_type_of_kind(kind);
    ASSERT_GT(type, 0) << k.code << " has a type the catalogue shows";
    const Scenario* scenario = scenario_res.find_number(static_cast<std::int16_t>(k.scenario));
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->item_availability(static_cast<std::int16_t>(type)), AVAILABLE_AT_ONCE) << k.code;
  }

  const Scenario* staff_lesson = scenario_res.find_number(3);
  ASSERT_NE(staff_lesson, nullptr);
  for (int kind = PERSON_ZOO_KEEPER; kind <= PERSON_EDUCATION_DIRECTOR; ++kind)
    EXPECT_TRUE(staff_lesson->staff_available(static_cast<std::int16_t>(kind))) << kind;

  const ZooFile map("ZOO\\lesson4.ZOO");
  Zoo* zoo = zoo_array.add_zoo(&map, group_array.create_group(0.0f), 100, 100, true);
  ASSERT_NE(zoo, nullptr);
  int kangaroos_in_enclosures = 0;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
    if (UnitAnimal* a = zoo->animal(n); a && a->as_kangaroo() && a->cage()) ++kangaroos_in_enclosures;
  EXPECT_GE(kangaroos_in_enclosures, 1);
}

}  // namespace
