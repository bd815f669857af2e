// The data kit's part of the puma and the komodo dragon: every order their
// tasks issue with actions their groups play, the places their items offer
// (the dragon's beside each item, for every size a dragon has), the puma's
// suckling and chase responses, and the rules that let their tasks start.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/resource_sets.h"
#include "game/animals/species/unit_komodo_dragon.h"
#include "game/animals/species/unit_puma.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/data/animation_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/objects/item_res.h"
#include "game/units/task_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// The places of the name an item type of the kind offers to a unit of the size.
std::vector<std::pair<const ItemType*, const ItemPart*>> places(std::int16_t kind, const char* point,
                                                                std::uint8_t size) {
  // The pairs point into item_res, so they must not be used after the game resources are released.
  std::vector<std::pair<const ItemType*, const ItemPart*>> found;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != kind) continue;
    for (int g = 0; g < std::min<int>(t.group_count, ItemType::GROUPS); ++g)
      for (const ItemPart& p : t.groups[g])
        if (p.size == size && strcasecmp(p.name, point) == 0) found.emplace_back(&t, &p);
  }
  // An empty list means that no type of the kind offers the place at this size. Each place comes
  // with its item type so that a caller can compare it with the item's footprint.
  return found;
}

// Collects the pairs as (this task, other task) from the subspecies' point of view. Responses with
// frequency 0 are left out, and a pair listed twice appears once.
std::set<std::pair<std::int32_t, std::int32_t>> response_pairs(const char* subspecies) {
  std::set<std::pair<std::int32_t, std::int32_t>> pairs;
  const std::int16_t number = species_res.find_subspecies(subspecies);
  for (int i = 1; i <= respond_res.count(); ++i) {
    const RespondEntry& e = respond_res.entry(i);
    if (e.subspecies != number) continue;
    for (const ResponseList& list : e.lists)
      for (int r = 0; r < list.count; ++r)
        if (list.responses[r].frequency > 0)
          pairs.insert({list.responses[r].this_task, list.responses[r].other_task});
  }
  return pairs;
}

// An assertion in this helper leaves only the helper, so after a missing group or order the
// calling test still runs its other checks. The orders after the missing one are not looked at.
void expect_orders_played(const char* group_name, std::initializer_list<const char*> orders) {
  const std::int16_t group = animation_res.find_group(group_name);
  ASSERT_NE(group, 0) << group_name;
  for (const char* name : orders) {
    const int n = order_res.find(name);
    ASSERT_NE(n, 0) << name;
    for (const SubOrder& s : order_res.record(n).sub_orders)
      EXPECT_NE(animation_res.group(group)->find_entry_index(s.action, 0), 0) << name << " in " << group_name;
  }
}

// Takes a range of task numbers with both ends included, so it relies on a species' tasks being
// numbered in one run from first to last.
void expect_rules(const char* subspecies, std::int32_t first, std::int32_t last) {
  const AnimalTaskRuleList* list = task_res.species_rules(species_res.find_subspecies(subspecies));
  ASSERT_NE(list, nullptr) << subspecies;
  for (std::int32_t t = first; t <= last; ++t)
    EXPECT_NE(list->find_rule(t), nullptr) << subspecies << " " << t;
  // The shelter task is asked for by name, whatever range the caller gives.
  EXPECT_NE(list->find_rule(UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER), nullptr) << subspecies;
}

class PumaKomodoDataKit : public ::testing::Test {
 protected:
  // Files first, then the resource sets, then the game resources; each step needs the one before
  // it.
  void SetUp() override {
    copy_game_data_tree(root.path());
    resource_sets.load();
    load_game_resources();
  }
  void TearDown() override {
    release_game_resources();
    resource_sets.release();
  }
  TempRoot root;
};

TEST_F(PumaKomodoDataKit, ThePumasOrdersPlacesResponsesAndRulesAreThere) {
  expect_orders_played("PUMA",
                       {"ORDER_STRETCH_BODY", "ORDER_PUMA_IDLE_LIE", "ORDER_FEED_CHILD", "ORDER_DRINK_MILK",
                        "ORDER_ATTACKING", "ORDER_PUMA_PLAY_SCRAT_PO", "ORDER_PUMA_PLAY_AI_ANIMAL"});
  const std::int16_t group = animation_res.find_group("PUMA");
  for (const char* action :
       {"PUMA_LIE_ON_CAT_ROCK_BEGIN", "PUMA_LIE_ON_CAT_ROCK_LOOP", "PUMA_LIE_ON_CAT_ROCK_END"})
    EXPECT_NE(animation_res.group(group)->find_entry_by_names(action, nullptr), 0) << action;

  // The puma's first two places have LEOPARD in their names and only the third has PUMA. All three
  // are asked for at size 1.
  EXPECT_FALSE(places(87, "USE_CATROCK_LEOPARD", 1).empty());
  EXPECT_FALSE(places(140, "USE_SCRATCHP_LEOPARD", 1).empty());
  EXPECT_FALSE(places(134, "USE_ARTIFIAN_PUMA", 1).empty());

  // The order within a pair counts: the feeding puma's task comes first and the drinking one's
  // second, and likewise the chaser's before the chased one's.
  const auto pairs = response_pairs("PUMA");
  EXPECT_TRUE(pairs.count({UNIT_TASK_PUMA_FEED_CHILD, UNIT_TASK_PUMA_DRINK_MILK}));
  EXPECT_TRUE(pairs.count({UNIT_TASK_PUMA_CHASING, UNIT_TASK_PUMA_CHASED}));
  expect_rules("PUMA", UNIT_TASK_PUMA_FEED_CHILD, UNIT_TASK_PUMA_PLAY_WITH_ARTIFICIAL_ANIMAL);
}

// Its items stand solid in the main list, so each place lies beside its
// item, and a place is there for every footprint a dragon has.
TEST_F(PumaKomodoDataKit, EveryDragonFindsItsPlacesBesideItsFourItemsAndItsOrdersArePlayed) {
  expect_orders_played("KOMODO", {"ORDER_KOMODO_DRAGON_IDLE_SP", "ORDER_KOMO_DRAGON_LOOK_AROUND"});

  const std::int16_t dragon = species_res.find_subspecies("KOMODO");
  // A set, so models that share a size are checked once.
  std::set<std::uint8_t> sizes;
  for (int i = 1; i <= model_species_res.count(); ++i) {
    // A dragon's size is the longer side of its footprint, and at least 1: a footprint of 2 by 3
    // gives 3, and one of 0 by 0 gives 1.
    const ModelSpeciesRecord& m = model_species_res.record(i);
    if (m.subspecies == dragon)
      sizes.insert(
          static_cast<std::uint8_t>(std::max<std::int16_t>({1, m.footprint_width, m.footprint_length})));
  }
  // With no sizes the loops below would check no places and still pass, and with only one the
  // young or the adults would go untested.
  ASSERT_GE(sizes.size(), 2u) << "adults and young";

  // Kind 141 appears twice because its start and end places are separate points, and each must
  // exist for every size.
  const std::pair<std::int16_t, const char*> points[] = {
      {141, "USE_SUNBROCK_KDRAGON_START"}, {141, "USE_SUNBROCK_KDRAGON_END"}, {147, "KDRAGON_LIE_HOLLOW_LOG"},
      {36, "KDRAGON_HEAD_ON_LOG"},         {32, "KDRAGON_CLIMB_ROCK"},
  };
  for (const auto& [kind, point] : points) {
    // The kind must carry the list flag, since the places are only required to lie apart from
    // items that stand in the main list.
    EXPECT_NE(item_res.kind_info(kind).flags & ITEM_KIND_LIST, 0) << kind;
    for (const std::uint8_t size : sizes) {
      const auto found = places(kind, point, size);
      EXPECT_FALSE(found.empty()) << point << " size " << int{size};
      for (const auto& [type, p] : found) {
        // The place covers x to x + size - 1 and the item 0 to width - 1, and likewise in z, so
        // being clear along one axis is enough. With size 2, x = -2 ends at -1 and is apart, while
        // x = -1 reaches column 0 and passes only if z is clear. On an item of width 3, x = 3 is
        // the first free column on the far side.
        const bool apart =
            p->x + size - 1 < 0 || p->x >= type->width || p->z + size - 1 < 0 || p->z >= type->depth;
        EXPECT_TRUE(apart) << point << " size " << int{size} << " lies on its item";
      }
    }
  }
  // The rules are checked last, for the whole run of the dragon's tasks from the special idle to
  // the climb on the rock.
  expect_rules("KOMODO", UNIT_TASK_KOMODO_DRAGON_IDLE_SPECIAL, UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK);
}

}  // namespace
