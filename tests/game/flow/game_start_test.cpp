// The game's start-up: every hook interface whose owner exists is answered
// once the shipped start-up has registered its hooks, the others wait for
// named screens still standing in; every method of a registered interface is
// answered or its default is the game's own answer; and the data tables
// start and are released in their order.
#include "game/flow/game_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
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
#include "game/flow/scenario_res.h"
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
};

// Interfaces whose owners are screens still standing in: the screen classes
// each waits for. When one of them is built, its answer is registered and
// the entry shrinks.
struct Waiting {
  std::vector<std::string> screens;
  const char* what;
};
const std::map<std::string, Waiting> WAITING = {
};

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The screen classes on the ScreenPanel base, each with whether it is still a
// stand-in: it neither draws nor takes input of its own.
std::map<std::string, bool> screen_classes() {
  const std::filesystem::path root = std::filesystem::path(VANTARRA_DATA_DIR).parent_path();
  const std::regex declaration(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+ScreenPanel\s*\{)");
  std::map<std::string, bool> classes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game" / "screens")) {
    if (entry.path().extension() != ".h") continue;
    const std::string text = read_text(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
      const std::size_t from = static_cast<std::size_t>(m->position() + m->length());
      const std::string body = text.substr(from, text.find("\n};", from) - from);
      classes[(*m)[1].str()] = body.find("draw_derived") == std::string::npos &&
                               body.find("process_input_derived") == std::string::npos;
    }
  }
  return classes;
}

// Every hook interface the engine and the game declare: the classes named
// "...Hooks" that do not themselves answer another hook interface, each
// with its header.
std::map<std::string, std::filesystem::path> declared_interfaces() {
  const std::filesystem::path root = std::filesystem::path(VANTARRA_DATA_DIR).parent_path();
  const std::regex declaration(R"((?:class|struct)\s+(\w+Hooks)\s*(:[^{;]*)?\{)");
  std::map<std::string, std::filesystem::path> names;
  for (const char* layer : {"engine", "game"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer)) {
      if (entry.path().extension() != ".h") continue;
      const std::string text = read_text(entry.path());
      // The regular expression is slow; most headers name no hooks at all.
      if (text.find("Hooks") == std::string::npos) continue;
      for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
        const std::string bases = (*m)[2].str();
        if (bases.find("Hooks") == std::string::npos) names[(*m)[1].str()] = entry.path();
      }
    }
  return names;
}

TEST(GameStart, EveryHookInterfaceIsAnsweredOrWaitsForANamedSubsystem) {
  const std::map<std::string, std::filesystem::path> declared = declared_interfaces();
  ASSERT_GT(declared.size(), 20u);
  for (const auto& [name, header] : declared)
    EXPECT_TRUE(REGISTERED.count(name) + ANSWERED_ELSEWHERE.count(name) + WAITING.count(name) == 1)
        << name << ": register its answer at start-up, or name the subsystem it waits for";
  for (const auto& [name, check] : REGISTERED) EXPECT_EQ(declared.count(name), 1u) << name << " is gone";
  for (const auto& [name, waiting] : WAITING) EXPECT_EQ(declared.count(name), 1u) << name << " is gone";
  for (const auto& [name, reason] : ANSWERED_ELSEWHERE)
    EXPECT_EQ(declared.count(name), 1u) << name << " is gone";
}

// A waiting interface names stand-ins only: once a screen it waits for draws
// or takes input of its own, that screen registers its answer and leaves the
// list, so the list cannot go stale.
TEST(GameStart, EveryWaitingHookWaitsForAScreenStillStandingIn) {
  const std::map<std::string, bool> screens = screen_classes();
  ASSERT_GT(screens.size(), 20u);
  EXPECT_FALSE(screens.at("MainMenu")) << "a built screen is told apart from a stand-in";
  for (const auto& [name, waiting] : WAITING) {
    EXPECT_FALSE(waiting.screens.empty()) << name;
    for (const std::string& screen : waiting.screens) {
      const auto found = screens.find(screen);
      EXPECT_TRUE(found != screens.end() && found->second)
          << name << " waits for " << screen << ", which is no longer a stand-in: register its answer ("
          << waiting.what << ")";
    }
  }
}

TEST(GameStart, TheShippedStartUpAnswersEveryHookWhoseOwnerExists) {
  const GameHooksScope hooks;  // back to the defaults for the tests that follow
  for (const auto& [name, check] : REGISTERED) EXPECT_TRUE(check()) << name;
}

// --- every method of a registered interface ---

// A virtual method of a class body and its first slot in the class's
// virtual table: methods take slots in declaration order, a destructor two.
struct VirtualMethod {
  std::string name;
  std::size_t slot = 0;
};

std::string without_comments(const std::string& text) {
  return std::regex_replace(std::regex_replace(text, std::regex(R"(//[^\n]*)"), ""), std::regex(R"(/\*[\s\S]*?\*/)"),
                            "");
}

// The virtual methods the class declares itself (not those of classes nested in it).
std::vector<VirtualMethod> virtual_methods(const std::string& header, const std::string& name) {
  const std::string text = without_comments(header);
  std::smatch m;
  if (!std::regex_search(text, m, std::regex("(?:class|struct)\\s+" + name + R"(\s*(?:final\s*)?(?::[^{;]*)?\{)")))
    return {};
  std::vector<VirtualMethod> methods;
  std::size_t slot = 0;
  int depth = 1;
  const std::regex declaration(R"(virtual\b[^(;{]*?(~?\w+)\s*\()");
  for (std::size_t i = static_cast<std::size_t>(m.position() + m.length()); i < text.size() && depth > 0; ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}') --depth;
    std::smatch d;
    const bool at_word = i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_');
    if (depth != 1 || text[i] != 'v' || !at_word ||
        !std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(i), text.cend(), d, declaration,
                           std::regex_constants::match_continuous))
      continue;
    methods.push_back({d[1].str(), slot});
    slot += d[1].str()[0] == '~' ? 2 : 1;
  }
  return methods;
}

template <class Interface>
void* const* virtual_table(const Interface& object) {
  return *reinterpret_cast<void* const* const*>(&object);
}

// The methods the object leaves on the interface's own answer.
template <class Interface>
std::vector<std::string> defaults_of(const Interface& object, const std::vector<VirtualMethod>& methods) {
  const Interface standard{};
  std::vector<std::string> left;
  for (const VirtualMethod& m : methods)
    if (m.name[0] != '~' && virtual_table(object)[m.slot] == virtual_table(standard)[m.slot]) left.push_back(m.name);
  return left;
}

template <class Interface, Interface& (*hooks)()>
std::vector<std::string> registered_defaults(const std::vector<VirtualMethod>& methods) {
  return defaults_of(hooks(), methods);
}

using DefaultsCheck = std::vector<std::string> (*)(const std::vector<VirtualMethod>&);
// ConfigHooks has only pure methods (the game does not build without its
// answers); ModelHooks holds function pointers, checked above.
const std::map<std::string, DefaultsCheck> METHODS = {
    {"GameHooks", registered_defaults<GameHooks, game_hooks>},
    {"EngineHooks", registered_defaults<EngineHooks, engine_hooks>},
    {"SoundHooks", registered_defaults<SoundHooks, sound_hooks>},
    {"SoundGameHooks", registered_defaults<SoundGameHooks, sound_game_hooks>},
    {"ActorObjectHooks", registered_defaults<ActorObjectHooks, actor_object_hooks>},
    {"ActorGameHooks", registered_defaults<ActorGameHooks, actor_game_hooks>},
    {"ActorTableHooks", registered_defaults<ActorTableHooks, actor_table_hooks>},
    {"SceneGameHooks", registered_defaults<SceneGameHooks, scene_game_hooks>},
    {"EngineNeighbourHooks", registered_defaults<EngineNeighbourHooks, engine_neighbour_hooks>},
    {"ItemHooks", registered_defaults<ItemHooks, item_hooks>},
    {"MessageHooks", registered_defaults<MessageHooks, message_hooks>},
    {"HotAreaHooks", registered_defaults<HotAreaHooks, hot_area_hooks>},
    {"UnitHooks", registered_defaults<UnitHooks, unit_hooks>},
    {"ExhibitHooks", registered_defaults<ExhibitHooks, exhibit_hooks>},
    {"TextDateHooks", registered_defaults<TextDateHooks, text_date_hooks>},
    {"BubbleHooks", registered_defaults<BubbleHooks, bubble_hooks>},
    {"ZooViewHooks", registered_defaults<ZooViewHooks, zoo_view_hooks>},
    {"ScreenHooks", registered_defaults<ScreenHooks, screen_hooks>},
};

// Methods the game leaves on their defaults because the default is the
// game's own answer, each with why.
const std::map<std::string, const char*> DEFAULT_IS_THE_ANSWER = {
    {"ExhibitHooks::now_utc", "the system clock, read by the game's own default; tests fix the time"},
    {"ExhibitHooks::now_local", "the system clock in local time, read by the game's own default"},
    {"ItemHooks::minutes_since", "worked out from calendar_time, which the zoo answers"},
    {"ItemHooks::raining", "the default asks the zoo's environment"},
    {"ItemHooks::revalidate_all_zoos", "the default runs every zoo's removal of marked items"},
    {"ItemHooks::unit_task_step", "the default reads the unit core's task step"},
    {"ItemHooks::unit_task_item", "the default reads the unit core's task argument"},
    {"ItemHooks::unit_stamp", "the default reads the unit core's creation clock"},
    {"ItemHooks::unit_step_done", "the default ends the step through the unit core"},
    {"UnitHooks::game_clock", "the default reads the application's game clock"},
};

// Methods whose answer is still to be built, each with what it waits for.
// An entry leaves once its answer is registered.
const std::map<std::string, const char*> NOT_ANSWERED_YET = {
};

// The reading of the tables itself, on a class whose answers are known.
constexpr const char* PROBE_TEXT = R"(
class Probe {
 public:
  virtual ~Probe() = default;
  // virtual int commented() { return 0; }
  struct Inner {
    virtual ~Inner() = default;
  };
  virtual int a() { return 1; }
  virtual std::vector<int> b(int) { return {2}; }
  virtual int c() { return 3; }
};)";
class Probe {
 public:
  virtual ~Probe() = default;
  // virtual int commented() { return 0; }
  struct Inner {
    virtual ~Inner() = default;
  };
  virtual int a() { return 1; }
  virtual std::vector<int> b(int) { return {2}; }
  virtual int c() { return 3; }
};
class ProbeAnswer : public Probe {
 public:
  std::vector<int> b(int) override { return {4}; }
};

TEST(GameStart, AHooksDefaultsAreReadFromItsVirtualTable) {
  const std::vector<VirtualMethod> methods = virtual_methods(PROBE_TEXT, "Probe");
  ASSERT_EQ(methods.size(), 4u);
  EXPECT_EQ(methods[0].name, "~Probe");
  EXPECT_EQ(methods[1].name, "a");
  EXPECT_EQ(methods[1].slot, 2u) << "a destructor takes two slots";
  EXPECT_EQ(methods[3].name, "c");
  EXPECT_EQ(methods[3].slot, 4u);
  const ProbeAnswer answer;
  EXPECT_EQ(defaults_of<Probe>(answer, methods), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(defaults_of<Probe>(Probe{}, methods).size() == 3u);
}

TEST(GameStart, EveryMethodOfARegisteredHookIsAnsweredOrItsDefaultIsTheGamesAnswer) {
  const GameHooksScope hooks;
  const std::map<std::string, std::filesystem::path> headers = declared_interfaces();
  for (const auto& [name, check] : REGISTERED)
    EXPECT_TRUE(METHODS.count(name) || name == "ConfigHooks" || name == "ModelHooks") << name;
  std::set<std::string> left;
  for (const auto& [name, check] : METHODS) {
    ASSERT_EQ(headers.count(name), 1u) << name;
    const std::vector<VirtualMethod> methods = virtual_methods(read_text(headers.at(name)), name);
    EXPECT_GE(methods.size(), 2u) << name << ": its methods were not found";
    for (const std::string& method : check(methods)) left.insert(name + "::" + method);
  }
  for (const std::string& method : left)
    EXPECT_EQ(DEFAULT_IS_THE_ANSWER.count(method) + NOT_ANSWERED_YET.count(method), 1u)
        << method << ": answer it in the game's hooks, or list why its default is the game's answer";
  for (const auto& [method, reason] : DEFAULT_IS_THE_ANSWER)
    EXPECT_EQ(left.count(method), 1u) << method << " is answered now: take it off the list";
  for (const auto& [method, reason] : NOT_ANSWERED_YET)
    EXPECT_EQ(left.count(method), 1u) << method << " is answered now: take it off the list";
}

// Answers the game gives beyond its own objects: the music table's scenarios
// of a zoo file, and an animal's model offset for its shadow.
TEST(GameStart, TheMusicLearnsTheScenariosPlayedOnAZoo) {
  const GameHooksScope hooks;
  std::string error;
  scenario_res.release();
  ASSERT_TRUE(scenario_res.add_script("SCENARIO1", "ZOO_FILE Lakes.zoo\n", error)) << error;
  ASSERT_TRUE(scenario_res.add_script("SCENARIO2", "ZOO_FILE Hills\nZOO_FILE lakes\n", error)) << error;
  ASSERT_TRUE(scenario_res.add_script("SCENARIO3", "ZOO_FILE Hills\n", error)) << error;
  scenario_res.finish_scripts();
  EXPECT_EQ(sound_game_hooks().scenarios_with_zoo("LAKES"), (std::vector<std::int16_t>{1, 2}));
  EXPECT_TRUE(sound_game_hooks().scenarios_with_zoo("Plains").empty());
  scenario_res.release();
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

  // The release: every screen first, then the zoo view, the lists, the
  // player's records and the sound, then the tables, the path finder's
  // companions last.
  const std::vector<std::string> after_screens = {
      "zoo_view",           "cage_file_array",    "zoo_file_array",     "game_file_array",
      "video_array",        "player_data",        "sound_man",          "animal_profile",
      "player_profile",     "opinion_res",        "respond_res",        "message_res",
      "tips_res",           "award_res",          "scenario_res",       "environment_sys_res",
      "decor_res",          "task_res",           "texture_effect_res", "order_res",
      "road_res",           "model_human_res",    "human_res",          "model_species_res",
      "species_res",        "mix_terrain_res",    "terrain_res",        "dynamic_grass_res",
      "unit_name_res",      "country_res",        "biome_res",          "item_res",
      "model_res",          "animation_res",      "bone_name_res",      "game_play_res",
      "animal_name_res",    "disease_res",        "goods_res",          "media_res",
      "education_res",      "sound_res",          "thought_bubble_res", "zoo_name_res",
      "advice_res",         "task_desc_res",      "music_res",          "order_desc_res",
      "sub_order_desc_res", "bounding_sphere_res"};
  std::vector<std::string> released;
  for (const char* text : resource_release_order()) released.emplace_back(text, std::strlen(text) - 7);
  ASSERT_GE(released.size(), after_screens.size());
  const std::size_t screens = released.size() - after_screens.size();
  EXPECT_EQ(std::vector<std::string>(released.begin() + static_cast<std::ptrdiff_t>(screens), released.end()),
            after_screens);
  EXPECT_EQ(released.front(), "option_menu");
  // Every object the start-up makes that has something to release is
  // named once; all but those above are screens.
  for (const ResourceStep& step : resource_steps()) {
    const std::string text = step.text;
    if (!step.release || text.find(".init()") == std::string::npos) continue;
    const std::string name = text.substr(0, text.size() - 7);
    EXPECT_EQ(std::count(released.begin(), released.end(), name), 1) << name;
  }
  EXPECT_GE(screens, 50u) << "every screen is released before the zoo view";
}

}  // namespace
