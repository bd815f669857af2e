// The data kit's part of the hippo and the anteater: the orders their tasks
// issue with a text each and the actions they play, the items they use with
// the use points of their sizes, grass, and the rules and responses that
// start their pair tasks.
#include <gtest/gtest.h>

#include <strings.h>

#include <utility>
#include <vector>

#include "engine/core/resource_sets.h"
#include "game/animals/animal_species.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Loads a private copy of the game data once for the whole suite, then lets three tests read the
// global tables. The tests share those tables and the temporary root, and they only look things
// up, so they can run in any order. They go from a name to a number, from the number to a record,
// and from the record to what it refers to. A lookup that gives zero or null marks a missing
// entry, and it is asserted wherever later steps depend on it.
class HippoAnteaterDataKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new TempRoot;
    copy_game_data_tree(root->path());
    resource_sets.load();
    load_game_resources();
  }
  // Undoes the setup in reverse order. The directory goes last, after everything loaded from it
  // has been released.
  static void TearDownTestSuite() {
    release_game_resources();
    resource_sets.release();
    delete root;
    root = nullptr;
  }
  // An item type of the kind offers the use point for a unit of `size`.
  static bool kind_offers(int kind, const char* point, int size) {
    // Item types are numbered from 1, so the loop runs up to and including the count.
    for (int i = 1; i <= item_res.count(); ++i) {
      const ItemType& t = item_res[i];
      if (t.kind != kind) continue;
      // The group count comes from the data, so it is also capped by the size of the array. Groups
      // count from 1 here, hence the g - 1 in the index.
      for (int g = 1; g <= t.group_count && g <= ItemType::GROUPS; ++g)
        for (const ItemPart& p : t.groups[g - 1])
          if (strcasecmp(p.name, point) == 0 && p.size == size) return true;
    }
    return false;
  }
  // A pointer, so that the directory is made in the suite's setup and removed in its teardown, not
  // when the program starts and ends.
  static TempRoot* root;
};
TempRoot* HippoAnteaterDataKit::root = nullptr;

TEST_F(HippoAnteaterDataKit, OrdersHaveTextsAndTheirActionsArePlayedByTheSpecies) {
  struct Orders {
    const char* group;
    std::vector<const char*> orders;
  };
  const Orders species[] = {
      {"HIPPO",
       {"ORDER_HIPPO_EAT_GRASS", "ORDER_HIPPO_FEED_BABY", "ORDER_HIPPO_DRINK_MILK", "ORDER_HIPPO_PLAY_FIGHT1",
        "ORDER_HIPPO_PLAY_FIGHT2", "ORDER_HIPPO_FIGHT_WITH_TUSK1", "ORDER_HIPPO_FIGHT_WITH_TUSK2",
        "ORDER_HIPPO_CARRY_BABY", "ORDER_HIPPO_RIDE_ADULT", "ORDER_HIPPO_UNCARRY_BABY", "ORDER_HIPPO_UNRIDE_ADULT",
        "ORDER_HIPPO_PLAY_PTOY"}},
      {"ANTEATER",
       {"ORDER_ANTEATER_CLIMB_ROCK", "ORDER_ANTEATER_USE_SCPOST", "ORDER_ANTEATER_LICK_CHILD_ADULT",
        "ORDER_ANTEATER_LICK_CHILD_BABY", "ORDER_ANTEATER_LOAD_CHILD_ADULT", "ORDER_ANTEATER_LOAD_CHILD_BABY",
        "ORDER_ANTEATER_UNLOAD_CHILD_AD", "ORDER_ANTEATER_UNLOAD_CHILD_BB"}},
  };
  for (const Orders& s : species) {
    // Zero means that no such group exists. The assertion must come before the group is fetched
    // and used through its pointer.
    const std::int16_t g = animation_res.find_group(s.group);
    ASSERT_NE(g, 0) << s.group;
    AnimationGroup* group = animation_res.group(g);
    for (const char* name : s.orders) {
      const int n = order_res.find(name);
      ASSERT_NE(n, 0) << name;
      const OrderDefinition& d = order_res.record(n);
      EXPECT_NE(d.flags & OrderDefinition::ADVANCE_STATE, 0) << name;  // the tasks wait for its end
      EXPECT_NE(order_desc_res.find(static_cast<std::int16_t>(n), false), nullptr) << name;
      // Without this an order with no sub-orders would pass, because the loop below would have
      // nothing to check.
      ASSERT_GE(d.sub_order_count, 1) << name;
      for (const SubOrder& sub : d.sub_orders) {
        ASSERT_GT(sub.action, 0) << name;
        // The action number is turned into its name and the group is searched by that name, so a
        // failure can print which action is missing.
        EXPECT_NE(group->find_entry_by_names(action_name(sub.action), nullptr), 0) << name << " " << action_name(sub.action);
      }
    }
    // A young riding an adult has its own pose.
    const char* riding = g == animation_res.find_group("HIPPO") ? "COND_HIPPO_RIDING_ADULT" : "COND_ANTEATER_RIDING_ADULT";
    EXPECT_NE(group->find_entry_by_names("IDLE", riding), 0) << s.group;
  }
}

TEST_F(HippoAnteaterDataKit, ItemsOfferTheirUsePointsAndGrassIsThere) {
  // The toy must have places for both sizes, 2 and 1, while the sunbathing rock is only asked for
  // size 2. One matching part in any type of the kind is enough.
  EXPECT_TRUE(kind_offers(UnitHippo::TOY_KIND, "USE_PLASYARD_HIPPO", 2));
  EXPECT_TRUE(kind_offers(UnitHippo::TOY_KIND, "USE_PLASYARD_HIPPO", 1));
  EXPECT_TRUE(kind_offers(UnitHippo::SUN_ROCK_KIND, "USE_SUNBROCK_HIPPO", 2));
  EXPECT_TRUE(kind_offers(UnitAnteater::ROCK_KIND, "CLIMB_ROCK_ANTEATER", 1));
  EXPECT_TRUE(kind_offers(UnitAnteater::SCRATCHING_POST_KIND, "USE_SCRATCHP_ANTEATER", 1));
  bool grass = false;
  // One terrain of the class is enough, as the flag stays true once it is set.
  for (int t = 1; t <= terrain_res.count(); ++t) grass |= terrain_res[static_cast<std::int16_t>(t)].terrain_class == UnitHippo::GRASS_CLASS;
  EXPECT_TRUE(grass);
}

TEST_F(HippoAnteaterDataKit, RulesAndResponsesStartThePairTasks) {
  struct Pairs {
    const char* subspecies;
    std::vector<std::pair<std::int32_t, std::int32_t>> responses;  // this, other
    std::vector<std::int32_t> guarded;  // tasks that need a rule to start
  };
  // These are subspecies codes, not animation group names: the anteater is GANTEATR here but
  // ANTEATER in the order test.
  const Pairs species[] = {
      {"HIPPO",
       {{UNIT_TASK_HIPPO_FEED_CHILD, UNIT_TASK_HIPPO_DRINK_MILK},
        {UNIT_TASK_HIPPO_CARRY_BABY, UNIT_TASK_HIPPO_RIDE_ADULT},
        {UNIT_TASK_HIPPO_PLAY_FIGHT, UNIT_TASK_HIPPO_PLAY_FIGHT},
        {UNIT_TASK_HIPPO_FIGHT_WITH_TUSK, UNIT_TASK_HIPPO_FIGHT_WITH_TUSK}},
       {UNIT_TASK_HIPPO_UNCARRY_BABY, UNIT_TASK_HIPPO_WALK_AROUND, UNIT_TASK_HIPPO_EAT_GRASS,
        UNIT_TASK_HIPPO_GROUP_ROLL, UNIT_TASK_HIPPO_PLAY_WITH_PLASTIC_YARD_TOY,
        UNIT_TASK_HIPPO_LIE_ON_SUNBATHING_ROCK, UNIT_TASK_ANIMAL_ROLL}},
      {"GANTEATR",
       {{UNIT_TASK_ANTEATER_LICK_CHILD_ADULT, UNIT_TASK_ANTEATER_LICK_CHILD_BABY},
        {UNIT_TASK_ANTEATER_LOAD_CHILD_ADULT, UNIT_TASK_ANTEATER_LOAD_CHILD_BABY}},
       {UNIT_TASK_ANTEATER_UNLOAD_CHILD_ADULT, UNIT_TASK_ANTEATER_CLIMB_ROCK,
        UNIT_TASK_ANTEATER_USE_SCRATCHING_POST}},
  };
  for (const Pairs& s : species) {
    const std::int16_t sub = species_res.find_subspecies(s.subspecies);
    ASSERT_GT(sub, 0) << s.subspecies;
    UnitAnimal animal;
    // The type is the only field the test sets before it asks for the animal's responses.
    animal.type = sub;
    const RespondEntry* entry = respond_res.responses_for(animal);
    ASSERT_NE(entry, nullptr) << s.subspecies;
    const AnimalTaskRuleList* rules = task_res.species_rules(sub);
    ASSERT_NE(rules, nullptr) << s.subspecies;
    for (const auto& [mine, other] : s.responses) {
      bool found = false;
      for (const ResponseList& list : entry->lists)
        for (int i = 0; i < list.count; ++i)
          found |= list.responses[i].this_task == mine && list.responses[i].other_task == other;
      EXPECT_TRUE(found) << s.subspecies << " " << mine;
      // Both halves of a pair need a rule. For the play fight and the tusk fight the two halves
      // are the same task, so the same rule is looked up twice.
      EXPECT_NE(rules->find_rule(mine), nullptr) << s.subspecies << " " << mine;
      EXPECT_NE(rules->find_rule(other), nullptr) << s.subspecies << " " << other;
    }
    for (const std::int32_t task : s.guarded) EXPECT_NE(rules->find_rule(task), nullptr) << s.subspecies << " " << task;
  }
}

}  // namespace
