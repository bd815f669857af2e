// What the game tells the sound manager of the actors of the kit's small
// zoo: a keeper's actor playing an action reports the keeper's animation
// group (where the keeper's voice rows are), the unit's action and the
// action's length and start on the actor's clock; an animal's actor also
// its species code, sex and age, which name its calls; an actor of no game
// object tells nothing; and the sound table's groups are the kit's.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/actor.h"
#include "engine/sound/sound_game_hooks.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "tests/support/headless_sim.h"

namespace {

// The actor of the unit playing the group's entry for `action_name`.
bool play(Actor& actor, Unit& unit, const char* action_name) {
  const std::int16_t g = unit.animation_group();
  if (g == 0) return false;
  AnimationGroup* group = animation_res.group(g);
  const std::int16_t n = group->find_entry_by_names(action_name, nullptr);
  if (n == 0) return false;
  const AnimationEntry* entry = group->entry(n);
  actor.object = &unit;
  actor.animation_set = entry->animation();
  if (!actor.animation_set) return false;
  actor.action = actor.animation_set->find_action_index(entry->anim_name);
  actor.action_start = 0;
  unit.action.code = static_cast<std::int16_t>(action_code(action_name));
  return actor.action >= 1;
}

TEST(GameSoundFacts, UnitActorsTellTheirAnimationAndAnimalsTheirCalls) {
  HeadlessSim sim;
  sim.start(HEADLESS_SMALL_ZOO, 7);
  Zoo* zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  SoundGameHooks& hooks = sound_game_hooks();
  EXPECT_EQ(hooks.find_animation_group("SPlayChF"), animation_res.find_group("SPlayChF"));
  EXPECT_NE(hooks.find_animation_group("SZKeeper"), 0);

  Unit* keeper = nullptr;
  UnitAnimal* animal = nullptr;
  for (std::int32_t id = 1; id <= unit_array.size(); ++id)
    if (Unit* u = unit_array.get(id)) {
      if (!keeper && u->as_zoo_keeper() && !u->as_player_character()) keeper = u;
      if (!animal && u->as_animal()) animal = u->as_animal();
    }
  ASSERT_NE(keeper, nullptr);
  ASSERT_NE(animal, nullptr);

  Actor actor;
  ASSERT_TRUE(play(actor, *keeper, "TALK"));
  ActorSoundFacts f;
  ASSERT_TRUE(hooks.actor_facts(&actor, f));
  EXPECT_EQ(f.owner, ActorSoundFacts::Owner::unit);
  EXPECT_TRUE(f.has_animation_set);
  EXPECT_EQ(f.group, animation_res.find_group("SZKeeper"));
  EXPECT_EQ(f.action, action_code("TALK"));
  EXPECT_EQ(f.action_index, actor.action);
  EXPECT_FLOAT_EQ(f.action_duration, actor.animation_set->get_action(actor.action)->duration());
  EXPECT_GT(f.action_duration, 0.0f);
  EXPECT_FALSE(f.is_animal);
  EXPECT_TRUE(hooks.is_unit_actor(&actor));
  EXPECT_EQ(hooks.unit_sex(&actor), keeper->sex());

  Actor beast;
  ASSERT_TRUE(play(beast, *animal, "IDLE"));
  ActorSoundFacts a;
  ASSERT_TRUE(hooks.actor_facts(&beast, a));
  EXPECT_TRUE(a.is_animal);
  EXPECT_EQ(a.subspecies, animal->subspecies());
  EXPECT_EQ(a.sex, animal->sex());
  EXPECT_EQ(a.adult, animal->is_adult != 0);
  EXPECT_FALSE(std::string(a.species_code).empty()) << "the call's name starts with it";

  Actor bare;
  ActorSoundFacts none;
  EXPECT_FALSE(hooks.actor_facts(&bare, none));
  EXPECT_FALSE(hooks.is_unit_actor(&bare));
  actor.object = beast.object = nullptr;
  actor.animation_set = beast.animation_set = nullptr;
}

}  // namespace
