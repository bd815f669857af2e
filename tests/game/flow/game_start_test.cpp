// The game's start-up: every hook interface whose owner exists is answered
// once the shipped start-up has registered its hooks, the others wait for a
// named later subsystem; and the data tables start in their order.
#include "game/flow/game_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/config.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/engine_neighbour_hooks.h"
#include "engine/app/game_hooks.h"
#include "engine/app/screen_hooks.h"
#include "engine/app/sound_hooks.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/model_hooks.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/sound/sound_game_hooks.h"
#include "engine/ui/text_date_hooks.h"
#include "game/data/thought_bubble.h"
#include "game/flow/game_resources.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_hooks.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/exhibit_hooks.h"
#include "game/zoo/hot_area_analyzer.h"

#include "tests/support/game_hooks_scope.h"

namespace {

template <class Interface>
bool answered(Interface& hooks) {
  return typeid(hooks) != typeid(Interface);
}

// Interfaces the game's start-up answers, each with the test of its answer.
const std::map<std::string, bool (*)()> REGISTERED = {
    {"GameHooks", [] { return answered(game_hooks()); }},
    {"EngineHooks", [] { return answered(engine_hooks()); }},
    {"ConfigHooks", [] { return config_hooks() != nullptr; }},
    {"SoundHooks", [] { return answered(sound_hooks()); }},
    {"SoundGameHooks", [] { return answered(sound_game_hooks()); }},
    {"ModelHooks",
     [] {
       const ModelHooks& m = model_hooks();
       return m.shadow_entries && m.entry_model && m.group_animation_set;
     }},
    {"ActorObjectHooks", [] { return answered(actor_object_hooks()); }},
    {"ActorGameHooks", [] { return answered(actor_game_hooks()); }},
    {"ActorTableHooks", [] { return answered(actor_table_hooks()); }},
    {"SceneGameHooks", [] { return answered(scene_game_hooks()); }},
    {"EngineNeighbourHooks", [] { return answered(engine_neighbour_hooks()); }},
    {"ItemHooks", [] { return answered(item_hooks()); }},
    {"MessageHooks", [] { return answered(message_hooks()); }},
    {"HotAreaHooks", [] { return answered(hot_area_hooks()); }},
    {"UnitHooks", [] { return answered(unit_hooks()); }},
    {"ExhibitHooks", [] { return answered(exhibit_hooks()); }},
    {"TextDateHooks", [] { return answered(text_date_hooks()); }},
    {"BubbleHooks", [] { return answered(bubble_hooks()); }},
    {"ZooViewHooks", [] { return answered(zoo_view_hooks()); }},
    {"ScreenHooks", [] { return answered(screen_hooks()); }},
};

// Interfaces answered outside the game's start-up, or by their owner itself.
const std::map<std::string, const char*> ANSWERED_ELSEWHERE = {
    {"SceneModelHooks", "the engine's start-up installs the models' answer"},
    {"ParticleResourceHooks", "the engine's start-up installs the models' answer"},
    {"SystemDialogHooks", "the application registers its window and the renderer"},
    {"View3DHooks", "the renderer's own answer is the default"},
    {"ZooSceneHooks", "the zoo's own answer is the default; tests put fakes in its place"},
    {"ResearchHooks", "the managers' own answers are the defaults; tests put fakes in their place"},
    {"EnvironmentHooks", "the calendar's and the zoo's own answers are the defaults; tests put fakes in their place"},
};

// Interfaces whose owners are still to be built: the subsystem each waits for.
const std::map<std::string, const char*> WAITING = {
    {"AnimalHooks", "screens (15): the animal toy panel and the animal panel's name check"},
    {"AnimalLifeHooks", "people (11): the staff told of births and deaths"},
    {"CalendarHooks", "screens (17): the month report"},
    {"BuildingHooks",
     "game flow (12): the tutorial"},
    {"MessagePanelHooks", "screens (17): the message screen's open firm and its refresh"},
    {"GameScreenHooks",
     "screens (18): loading screen, scenario panel; screens (19): tutorial, tips; "
     "photos (20)"},
    {"TrainRiderHooks", "units (8): the riders"},
    {"TutorialHooks",
     "screens (15): the animal enrichment panel; screens (19): the tutorial panel and its narration"},
    {"ZooEditHooks", "interface (13); people (11): the keepers"},
    {"ZooHooks", "people (11): leaving parties"},
    {"ZooRedrawHooks", "interface (13): the mini map; units (8)"},
    {"ZooTerrainHooks", "game flow (12): the scenario's environments"},
    {"ZooUnitHooks", "screens (15-19)"},
};

// Every hook interface the engine and the game declare: the classes named
// "...Hooks" that do not themselves answer another hook interface.
std::set<std::string> declared_interfaces() {
  const std::filesystem::path root = std::filesystem::path(VANTARRA_DATA_DIR).parent_path();
  const std::regex declaration(R"((?:class|struct)\s+(\w+Hooks)\s*(:[^{;]*)?\{)");
  std::set<std::string> names;
  for (const char* layer : {"engine", "game"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      const std::string text{std::istreambuf_iterator<char>(in), {}};
      for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
        const std::string bases = (*m)[2].str();
        if (bases.find("Hooks") == std::string::npos) names.insert((*m)[1].str());
      }
    }
  return names;
}

TEST(GameStart, EveryHookInterfaceIsAnsweredOrWaitsForANamedSubsystem) {
  const std::set<std::string> declared = declared_interfaces();
  ASSERT_GT(declared.size(), 20u);
  for (const std::string& name : declared)
    EXPECT_TRUE(REGISTERED.count(name) + ANSWERED_ELSEWHERE.count(name) + WAITING.count(name) == 1)
        << name << ": register its answer at start-up, or name the subsystem it waits for";
  for (const auto& [name, check] : REGISTERED) EXPECT_EQ(declared.count(name), 1u) << name << " is gone";
  for (const auto& [name, owner] : WAITING) EXPECT_EQ(declared.count(name), 1u) << name << " is gone";
}

TEST(GameStart, TheShippedStartUpAnswersEveryHookWhoseOwnerExists) {
  const GameHooksScope hooks;  // back to the defaults for the tests that follow
  for (const auto& [name, check] : REGISTERED) EXPECT_TRUE(check()) << name;
}

TEST(GameStart, TheTablesStartInTheirOrder) {
  // The table objects in the order the game starts them; each step the
  // start-up has must come in this order.
  const std::vector<std::string> order = {
      "game_play_res", "bone_name_res", "animation_res", "model_res", "item_res", "biome_res", "country_res",
      "dynamic_grass_res", "terrain_res", "mix_terrain_res", "species_res", "model_species_res", "human_res",
      "model_human_res", "road_res", "order_res", "texture_effect_res", "task_res", "decor_res", "environment_sys_res",
      "award_res", "message_res", "tips_res", "respond_res", "animal_name_res", "disease_res", "goods_res", "media_res",
      "education_res", "sound_res", "thought_bubble_res", "zoo_name_res", "advice_res", "task_desc_res", "music_res",
      "order_desc_res", "sub_order_desc_res", "bounding_sphere_res", "sound_man"};
  std::vector<std::size_t> places;
  for (const ResourceStep& step : resource_steps()) {
    const std::string text = step.text;
    if (text.size() < 7 || text.compare(text.size() - 7, 7, ".init()") != 0) continue;
    const auto at = std::find(order.begin(), order.end(), text.substr(0, text.size() - 7));
    if (at != order.end()) places.push_back(static_cast<std::size_t>(at - order.begin()));
  }
  EXPECT_EQ(places.size(), order.size());
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
  for (std::size_t i = 1; i < places.size(); ++i)
    EXPECT_LT(places[i - 1], places[i]) << order[places[i - 1]] << " before " << order[places[i]];
}

}  // namespace
