// The species' own task codes as a whole (184 to 322): each a real kind of
// one species class, and the kit's task rules of that species name it, so no
// code is left to a placeholder or can never start.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/core/resource_sets.h"
#include "game/animals/animal_species.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::int32_t FIRST_SPECIES_TASK = 184, LAST_SPECIES_TASK = 322;
constexpr std::int16_t SPECIES_TYPES = 26;

// The species types whose units the kind applies to, and whether they all
// share one class (the panther and the jaguar do).
std::set<std::int16_t> types_of(TaskType& kind, bool& one_class) {
  std::set<std::int16_t> types;
  const std::type_info* cls = nullptr;
  one_class = true;
  for (std::int16_t t = 1; t <= SPECIES_TYPES; ++t) {
    std::unique_ptr<UnitAnimal> unit(new_species_unit(t));
    if (!kind.applies_to(*unit)) continue;
    types.insert(t);
    const UnitAnimal& made = *unit;
    if (cls && *cls != typeid(made)) one_class = false;
    cls = &typeid(made);
  }
  return types;
}

TEST(EverySpeciesTask, EachCodeIsOneSpeciesOwnNamedKind) {
  std::set<const TaskType*> kinds;
  for (std::int32_t code = FIRST_SPECIES_TASK; code <= LAST_SPECIES_TASK; ++code) {
    TaskType* kind = task_types.find(code);
    ASSERT_NE(kind, nullptr) << code;
    EXPECT_EQ(dynamic_cast<PlaceholderTaskType*>(kind), nullptr) << code << " " << kind->name;
    ASSERT_NE(kind->name, nullptr) << code;
    EXPECT_EQ(task_code_by_name(kind->name), code) << kind->name;
    EXPECT_TRUE(kinds.insert(kind).second) << kind->name << " shares its kind";
    bool one_class = false;
    EXPECT_FALSE(types_of(*kind, one_class).empty()) << kind->name << " applies to no species";
    EXPECT_TRUE(one_class) << kind->name << " applies to more than one species class";
  }
}

TEST(EverySpeciesTask, TheKitsRulesOfItsSpeciesNameEachCode) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  for (std::int32_t code = FIRST_SPECIES_TASK; code <= LAST_SPECIES_TASK; ++code) {
    TaskType* kind = task_types.find(code);
    ASSERT_NE(kind, nullptr) << code;
    bool one_class = false;
    const std::set<std::int16_t> types = types_of(*kind, one_class);
    // Some subspecies of the species has a rule for it.
    bool named = false;
    for (std::int16_t s = 1; s <= species_res.subspecies_count() && !named; ++s) {
      // A subspecies' species number is its unit class's type.
      if (!types.count(species_res.subspecies(s).species)) continue;
      const AnimalTaskRuleList* rules = task_res.species_rules(s);
      named = rules && rules->find_rule(code);
    }
    EXPECT_TRUE(named) << kind->name << " is in no rule of its species";
  }
  release_game_resources();
  resource_sets.release();
}

}  // namespace
