// The data kit's side of the built-in orders: every action an order plays
// is in the animation groups that play it with an animation that lasts,
// the item kinds the work orders carry and place are in the table, seats,
// cat rocks and sun rocks have the use points the orders look for, and the
// theft's amount range is a range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/model/animation_set.h"
#include "game/data/animation_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/unit_constants.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

class OrderActionsData : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the data tree is copied a single time, while
  // the resources are loaded anew for each test in SetUp.
  static void SetUpTestSuite() {
    root = new TempRoot;
    copy_game_data_tree(root->path());
  }
  // Runs after the last test, when no SetUp or TearDown can need the tree any more.
  static void TearDownTestSuite() {
    delete root;
    root = nullptr;
  }
  // The resource sets are loaded before the game resources and released after them in TearDown;
  // keep the two orders mirrored.
  void SetUp() override {
    resource_sets.load();
    load_game_resources();
  }
  void TearDown() override {
    release_game_resources();
    resource_sets.release();
  }
  static TempRoot* root;
};
// A static member is only declared inside the class, so it needs this definition. It stays null
// until SetUpTestSuite fills it.
TempRoot* OrderActionsData::root = nullptr;

// Both ends are included: "ADD_FOOD" with 1 and 3 gives ADD_FOOD1, ADD_FOOD2 and ADD_FOOD3. If
// first is greater than last the list is empty.
std::vector<std::string> numbered(const std::string& stem, int first, int last) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// Joins name lists, which std::vector does not offer itself. The left list is taken by value and
// extended, so the caller's own list is unchanged and sums can be chained.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The action is in the group, and its animation lasts.
void expect_lasting(const char* group_name, const std::string& action) {
  // Follows the chain from group name to group, entry, animation set and action, with 0 or null as
  // "not found" at each link. A failed ASSERT leaves only this helper, so the caller's loops go on
  // and report the other actions too.
  const std::int16_t g = animation_res.find_group(group_name);
  ASSERT_NE(g, 0) << group_name;
  AnimationGroup* group = animation_res.group(g);
  const std::int16_t n = group->find_entry_by_names(action.c_str(), nullptr);
  ASSERT_NE(n, 0) << group_name << " " << action;
  AnimationSet* set = group->entry(n)->animation();
  ASSERT_NE(set, nullptr) << group_name << " " << action;
  // The entry is found by the action's name, but the set is searched by the entry's own anim_name,
  // so both names have to agree with the data.
  const std::int32_t index = set->find_action_index(group->entry(n)->anim_name);
  ASSERT_NE(index, 0) << group_name << " " << action;
  // Being present is not enough: an animation of length 0 fails here.
  EXPECT_GT(set->get_action(index)->duration(), 0.0f) << group_name << " " << action;
}

TEST_F(OrderActionsData, EveryActionTheOrdersPlayLastsInTheGroupsThatPlayIt) {
  // Five names in fourteen groups make 70 checks.
  const std::vector<std::string> sleep = {"SLEEP_DOWN", "SLEEPING", "SLEEP_SPECIAL", "SLEEP_UP", "DIE"};
  for (const char* group : {"LION", "LEOPARD", "PUMA", "CHEETAH", "PANTHER", "TIGER", "HIPPO", "GORILLA", "DEER",
                            "CAMEL", "KOMODO", "KANGAROO", "ZEBRA", "ELEPHANT"})
    for (const std::string& a : sleep) expect_lasting(group, a);
  for (const char* a : {"SIT_DOWN", "SIT_UP"}) expect_lasting("KANGAROO", a);
  const std::vector<std::string> tree = {"CLIMB_TREE1", "CLIMB_TREE3", "SLEEP_ON_TREE", "SLEEP_ON_TREE_IDLE",
                                         "SLEEP_ON_TREE_UP"};
  for (const char* group : {"LEOPARD", "PANTHER"})
    for (const std::string& a : tree) expect_lasting(group, a);
  // These names belong to one group each, so every row carries its own list. KOMODO's is joined
  // from five runs of three and five "_SP" names, 20 in all.
  const struct {
    const char* group;
    std::vector<std::string> actions;
  } species[] = {
      {"LION", {"LION_LIE_DOWN", "LION_LIE_IDLE", "LION_LIE_UP", "LION_LIE_YAWN", "LION_LIE_SHAKE_HEAD",
                "LION_LIE_SELF_LICK", "LION_LIE_ON_CAT_ROCK_BEGIN", "LION_LIE_ON_CAT_ROCK_LOOP",
                "LION_LIE_ON_CAT_ROCK_END"}},
      {"LEOPARD", {"LEOPARD_LIE_ON_CAT_ROCK_BEGIN", "LEOPARD_LIE_ON_CAT_ROCK_LOOP", "LEOPARD_LIE_ON_CAT_ROCK_END"}},
      {"PUMA", {"PUMA_LIE_ON_CAT_ROCK_BEGIN", "PUMA_LIE_ON_CAT_ROCK_LOOP", "PUMA_LIE_ON_CAT_ROCK_END"}},
      {"CHEETAH", {"CHEETAH_LIE_ON_CAT_ROCK_BEGIN", "CHEETAH_LIE_ON_CAT_ROCK_LOOP", "CHEETAH_LIE_ON_CAT_ROCK_END"}},
      {"PANTHER", {"PANTHER_LIE_ON_CAT_ROCK_BEGIN", "PANTHER_LIE_ON_CAT_ROCK_LOOP", "PANTHER_LIE_ON_CAT_ROCK_END"}},
      {"TIGER", {"TIGER_LIE_DOWN", "TIGER_LIE_IDLE", "TIGER_LIE_UP", "TIGER_LIE_YAWN", "TIGER_LIE_SELF_LICK"}},
      {"HIPPO", {"HIPPO_LIE_DOWN", "HIPPO_LIE_IDLE", "HIPPO_LIE_UP", "HIPPO_LIE_YAWN", "HIPPO_LIE_ON_SUN_ROCK_BEGIN",
                 "HIPPO_LIE_ON_SUN_ROCK_LOOP", "HIPPO_LIE_ON_SUN_ROCK_END"}},
      {"GORILLA", {"GORILLA_SIT_BEGIN", "GORILLA_SIT_IDLE", "GORILLA_SIT_END", "GORILLA_SIT_SCRATCH_BODY",
                   "GORILLA_SIT_HEAD_TURN_L", "GORILLA_SIT_HEAD_TURN_R"}},
      {"DEER", {"DEER_LIE_DOWN", "DEER_LIE_IDLE", "DEER_LIE_GET_UP", "DEER_LIE_LOOK_AROUND", "DEER_LIE_YAWN"}},
      {"CAMEL", {"CAMEL_LIE_DOWN_START", "CAMEL_LIE_DOWN_IDLE", "CAMEL_LIE_DOWN_END", "CAMEL_LIE_DOWN_LOOK_AROUND"}},
      {"KOMODO", numbered("KOMODO_DRAGON_LIE", 1, 3) + numbered("KOMODO_DRAGON_HEAD_ON_ROCK", 1, 3) +
                     numbered("KOMODO_DRAGON_CLIMB_ROCK", 1, 3) + numbered("KOMODO_DRAGON_CLIMB_SB_ROCK", 1, 3) +
                     numbered("KOMODO_DRAGON_CLIMB_LOG", 1, 3) +
                     std::vector<std::string>{"KOMODO_DRAGON_LIE_SP", "KOMODO_DRAGON_HEAD_ON_ROCK_SP",
                                              "KOMODO_DRAGON_CLIMB_ROCK_SP", "KOMODO_DRAGON_CLIMB_SB_ROCK_SP",
                                              "KOMODO_DRAGON_CLIMB_LOG_SP"}},
  };
  for (const auto& s : species)
    for (const std::string& a : s.actions) expect_lasting(s.group, a);

  // Thirteen numbered names and fourteen single ones make 27, and each of the three groups below
  // must have them all.
  const std::vector<std::string> keeper =
      numbered("ADD_FOOD", 1, 3) + numbered("ADD_FOOD_ANTEATER", 1, 4) + numbered("SHOOT_ANIMAL", 1, 3) +
      numbered("SWEEP_WITH_BROOM", 1, 3) +
      std::vector<std::string>{"ADD_FOOD_PENGUIN", "PICK_UP_GUN1", "PICK_UP_GUN2", "PICK_DOWN_GUN1", "PICK_DOWN_GUN2",
                               "GET_ON_CAR_L1", "GET_ON_CAR_L2", "GET_ON_CAR_R1", "GET_ON_CAR_R2", "GET_OFF_CAR_L1",
                               "GET_OFF_CAR_L2", "GET_OFF_CAR_R1", "GET_OFF_CAR_R2", "SHOOT_ANIMAL_ON_CAR"};
  for (const char* group : {"SZKeeper", "SPlayChM", "SPlayChF"})
    for (const std::string& a : keeper) expect_lasting(group, a);
  // The joined list is a temporary that the loop keeps alive until it ends. This works because
  // operator+ returns by value; a returned reference would dangle here.
  for (const std::string& a : numbered("REPAIR_FENCE", 1, 7) + numbered("REPAIR_ITEM", 1, 7))
    expect_lasting("MAINTAIN", a);
  for (const std::string& a : numbered("SWEEP_WITH_BROOM", 1, 3) + numbered("PICK_UP_RUBBISH", 1, 2))
    expect_lasting("GKEEPER", a);
  // Three runs of five and sixteen single names, 31 in all, for the one VISITOR group.
  const std::vector<std::string> visitor =
      numbered("SIT_TAKE_PHOTO_L", 1, 5) + numbered("SIT_TAKE_PHOTO_R", 1, 5) + numbered("TAKE_PHOTO", 1, 5) +
      std::vector<std::string>{"SIT_PICNIC_TABLE_DOWN_L", "SIT_PICNIC_TABLE_DOWN_R", "SIT_PICNIC_TABLE_UP_L",
                               "SIT_PICNIC_TABLE_UP_R", "SIT_BENCH_DOWN", "SIT_BENCH_UP", "SIT_IDLE",
                               "SIT_TALK_LISTEN", "SIT_LISTEN_TALK", "SIT_SEE_AROUND1", "SIT_SEE_AROUND2",
                               "SEE_ANIMAL", "SEE_ANIMAL_WAVE_HAND", "SEE_ANIMAL_CLAP_HAND", "SEE_ANIMAL_EXCITED",
                               "VISITOR_STEAL"};
  for (const std::string& a : visitor) expect_lasting("VISITOR", a);
}

// The type's use points of the name, in any group.
// Places of the name; with a size, only those for a unit of that size.
int points_named(const ItemType& t, const char* name, int size = 0) {
  // Each part adds 1 or 0: the comparisons are worked out before the +=. Turning p.name into a
  // string compares the text and not the pointers. Size 0 switches the size test off.
  int n = 0;
  for (int g = 0; g < t.group_count; ++g)
    for (const ItemPart& p : t.groups[g]) n += std::string(p.name) == name && (size == 0 || p.size == size);
  return n;
}

TEST_F(OrderActionsData, TheWorkOrdersKindsSeatsAndRocksAreThere) {
  // A null result means that the table has no item of that kind.
  for (const int kind : {68, 70, 71, 78, 79, 80, 153, 157, 165})
    EXPECT_NE(item_res.random_of_kind(kind), nullptr) << kind;
  // Seats: benches one point, talk tables one on each side.
  const ItemType* bench = item_res.random_of_kind(65);
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(points_named(*bench, "USE_RESTING"), 1);
  const ItemType* table = item_res.random_of_kind(112);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(points_named(*table, "USE_RESTING_L"), 1);
  EXPECT_EQ(points_named(*table, "USE_RESTING_R"), 1);
  const ItemType* cat_rock = item_res.random_of_kind(87);
  ASSERT_NE(cat_rock, nullptr);
  // The point name is built from the cat's group name, as in "USE_CATROCK_LION"; a rock needs
  // exactly one for each of the five cats.
  for (const char* cat : {"LION", "LEOPARD", "PUMA", "CHEETAH", "PANTHER"})
    EXPECT_EQ(points_named(*cat_rock, (std::string("USE_CATROCK_") + cat).c_str()), 1) << cat;
  // Remembers whether the loop met a sun rock at all; without it, a table with none would pass
  // unnoticed.
  bool sun_rock = false;
  // Item numbers run from 1 to count() inclusive. Types without a start point are passed over, as
  // they are no sun rocks for the dragon.
  for (int i = 1; i <= item_res.count(); ++i)
    if (points_named(item_res[i], "USE_SUNBROCK_KDRAGON_START") > 0) {
      sun_rock = true;
      // One way down for each size of dragon that can climb on.
      for (int size = 1; size <= 5; ++size)
        if (points_named(item_res[i], "USE_SUNBROCK_KDRAGON_START", size) > 0) {
          // Only sizes with a start point are checked, and each needs exactly one end point of the
          // same size. A rock with starts for sizes 2 and 3 needs one end for 2 and one for 3.
          EXPECT_EQ(points_named(item_res[i], "USE_SUNBROCK_KDRAGON_END", size), 1) << item_res[i].name << size;
        }
    }
  EXPECT_TRUE(sun_rock);
  // The strict comparison rules out an empty range, and with the lower bound above 0 both ends are
  // positive.
  EXPECT_LT(unit_constants.visitor.steaacmn, unit_constants.visitor.steaacmx);
  EXPECT_GT(unit_constants.visitor.steaacmn, 0.0f);
}

}  // namespace
