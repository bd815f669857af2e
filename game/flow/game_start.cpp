#include "game/flow/game_start.h"

#include <cstring>

#include "engine/app/app.h"
#include "engine/app/engine_services.h"
#include "engine/app/game_hooks.h"
#include "engine/core/compare_text.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/animation_set.h"
#include "engine/model/model_hooks.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/sphere.h"
#include "engine/sound/sound_game_hooks.h"
#include "engine/sound/sound_services.h"
#include "engine/ui/text_date_hooks.h"
#include "game/animals/unit_animal.h"
#include "game/data/actor_table_hooks.h"
#include "game/data/animation_names.h"
#include "game/data/animation_res.h"
#include "game/data/model_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble.h"
#include "game/flow/calendar.h"
#include "game/flow/developer_chords.h"
#include "game/flow/firm.h"
#include "game/flow/firm_message_hooks.h"
#include "game/flow/game.h"
#include "game/flow/game_resources.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/people/unit_human.h"
#include "game/objects/actor_fade_list.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/game_object.h"
#include "game/objects/object_actor_hooks.h"
#include "game/objects/train.h"
#include "game/screens/panel_registry.h"
#include "game/units/unit.h"
#include "game/units/unit_bubble_hooks.h"
#include "game/units/unit_hooks.h"
#include "game/view/zoo_view_app_hooks.h"
#include "game/view/zoo_view_scene_hooks.h"
#include "game/zoo/exhibit_hooks.h"
#include "game/zoo/zoo_hot_area_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_item_hooks.h"

namespace {

// The game's life-cycle as the application runs it: the settings and data
// tables load behind the loading screen before the frame loop.
class GameRun : public GameHooks {
 public:
  void run() override { game.run(); }
  void end_game() override { game.end_game(); }
  void release_resources() override { game.release_resources(); }
  void deinit() override { game.deinit(); }
  bool start_of_scenario() override { return game.auto_save_pending != 0; }
  void clear_start_of_scenario() override { game.auto_save_pending = 0; }
  void auto_save() override { game.auto_save(); }
  void advance_calendar() override { calendar.advance(); }
  void update_fade_out_list() override { actor_fade_list.process(); }
  void update_thought_bubbles() override { bubble_array.update_all(); }
  std::int16_t scenario_number() override { return game.scenario_number; }
  std::int8_t result() override { return game.result; }
  void set_result(std::int8_t value) override { game.result = value; }
  bool tutorial_running() override { return tutorial_state.running_tutorial() != 0; }
  // Developer chords.
  void unlock_all_scenario_exhibits() override { ::unlock_all_scenario_exhibits(); }
  void max_staff_skills() override { ::max_staff_skills(); }
  void raise_visitor_bonus(int step) override { ::raise_visitor_bonus(step); }
  bool has_group(int id) override { return group_array.get(id) != nullptr; }
  void add_to_balance(int group, int account, double amount) override {
    if (Group* g = group_array.get(group)) g->add_to_balance(account, static_cast<float>(amount));
  }
  void complete_research() override { complete_all_research(); }
  void record_scenario_result(std::int16_t scenario) override { player_profile.record_scenario_result(scenario); }
  void add_scenario(std::int16_t scenario) override { player_profile.add_scenario(scenario); }
};

// The calendar as the units and the exhibit designs read it, and a
// person's walking pace.
class GameUnitHooks : public UnitHooks {
 public:
  std::int32_t calendar_date() override { return calendar.date; }
  float calendar_time() override { return calendar.minutes; }
  // The size drawn from the person's model is its walking-speed factor too:
  // the stored person keeps no other, and a child strides shorter.
  float walking_factor(Unit& person) override {
    const UnitHuman* human = person.as_human();
    return human ? human->scale : UnitHooks::walking_factor(person);
  }
};

// The game's first year, which the date texts count game years from.
class GameTextDates : public TextDateHooks {
 public:
  std::int32_t calendar_start_year() override { return calendar.start_year; }
};

// The zoo's firm, the running scenario and the calendar for the exhibit designs.
class GameExhibitHooks : public ExhibitHooks {
 public:
  float research_progress(const Zoo& zoo, int kind, int id) override {
    const Firm* firm = zoo.firm();
    return firm ? firm->research_progress(kind, id) : ExhibitHooks::research_progress(zoo, kind, id);
  }
  float terrain_cost_ratio() override {
    const Scenario* s = running_scenario();
    return s ? s->terrain_cost_ratio : 1.0f;
  }
  float blend_cost_ratio() override {
    const Scenario* s = running_scenario();
    return s ? s->texture_cost_ratio : 1.0f;
  }
  ExhibitCalendar calendar() override {
    return {static_cast<std::uint32_t>(::calendar.date), ::calendar.minutes,
            static_cast<std::uint32_t>(::calendar.start_year)};
  }
};

// What the sound manager learns of the objects behind the actors.
Unit* unit_of(const Actor* actor) { return actor && actor->object ? actor->object->as_unit() : nullptr; }

void animal_facts(UnitAnimal& animal, ActorSoundFacts& out) {
  out.is_animal = true;
  out.task = animal.task.code;
  out.adult = animal.is_adult != 0;
  out.sex = animal.sex();
  out.subspecies = animal.subspecies();
  if (out.subspecies < 1 || out.subspecies > species_res.subspecies_count()) return;
  const std::int16_t species = species_res.subspecies(out.subspecies).species;
  if (species < 1 || species > species_res.species_count()) return;
  std::strncpy(out.species_code, species_res.species(species).code, sizeof out.species_code - 1);
}

// The animation the unit's actor plays: its action and where in it the clock stands.
void unit_sound_facts(Unit& unit, const Actor& actor, ActorSoundFacts& out) {
  out.owner = ActorSoundFacts::Owner::unit;
  AnimationSet* set = actor.animation_set;
  out.has_animation_set = set != nullptr;
  out.action_index = actor.action;
  out.group = unit.animation_group();
  out.condition = unit.animation_condition();
  out.action = unit.action.code;
  if (set && actor.action >= 1 && actor.action <= set->action_count)
    out.action_duration = set->get_action(actor.action)->duration();
  out.actor_clock = actor.clock();
  out.action_start = actor.action_start;
  if (UnitAnimal* animal = unit.as_animal()) animal_facts(*animal, out);
}

// The animation names the sound table refers to.
class GameSoundNames : public SoundGameHooks {
 public:
  std::int16_t action_code(const char* name) override {
    return static_cast<std::int16_t>(::action_code(name));
  }
  std::int16_t condition_code(const char* name) override {
    return static_cast<std::int16_t>(::condition_code(name));
  }
  // The sound table's groups (and the groups its rows are copied to).
  std::int16_t find_animation_group(const char* name) override { return animation_res.find_group(name); }
  // What the objects behind the actors are doing: trains, boats and units.
  bool actor_facts(const Actor* actor, ActorSoundFacts& out) override {
    GameObject* object = actor ? actor->object : nullptr;
    if (!object) return false;
    if (Train* car = object->as_train()) {
      train_sound_facts(*car, out);
    } else if (Boat* boat = object->as_boat()) {
      out.owner = ActorSoundFacts::Owner::boat;
      out.boat_travelling = boat->on_trip != 0;
    } else if (Unit* unit = object->as_unit()) {
      unit_sound_facts(*unit, *actor, out);
    } else {
      out.owner = ActorSoundFacts::Owner::other;
    }
    return true;
  }
  bool is_unit_actor(const Actor* actor) override { return unit_of(actor) != nullptr; }
  char unit_sex(const Actor* actor) override {
    Unit* unit = unit_of(actor);
    return unit ? unit->sex() : 0;
  }
  bool actor_centre(const Actor* actor, platform::Vector& out) override {
    if (!actor) return false;
    Sphere sphere;
    const_cast<Actor*>(actor)->get_bounding_sphere(sphere, true);
    out = sphere.center;
    return true;
  }
  bool zoo_camera(CameraState& state, float& eye_height) override {
    return zoo_view_camera(state, eye_height);
  }
  // The music table ties a tune to the scenarios played on its zoo.
  std::vector<std::int16_t> scenarios_with_zoo(const char* zoo_file) override {
    std::vector<std::int16_t> numbers;
    for (int i = 1; i <= scenario_res.count(); ++i)
      for (const ScenarioZooEntry& zoo : scenario_res.scenario(i).zoos)
        if (compare_ignore_case(zoo.zoo_file.c_str(), zoo_file) == 0) {
          numbers.push_back(scenario_res.scenario(i).number);
          break;
        }
    return numbers;
  }
};

// The animation set of a model's animation group: the set of the file that
// the group's first entry names.
AnimationSet* group_animation_set(std::int32_t group) {
  if (group < 1 || group > animation_res.group_count()) return nullptr;
  AnimationGroup* g = animation_res.group(group);
  if (g->entry_count() < 1) return nullptr;
  return g->entry(1)->animation();
}

GameRun game_run;
GameUnitHooks game_unit_hooks;
GameExhibitHooks game_exhibit_hooks;
GameTextDates game_text_dates;
GameSoundNames game_sound_names;

}  // namespace

void register_model_hooks() {
  ModelHooks model = {};
  model.group_animation_set = group_animation_set;
  set_model_hooks(model);
  // The model table's shadow look-ups and entry models.
  ModelRes::register_hooks();
}

void register_game_hooks() {
  register_engine_services();
  register_sound_services();
  set_game_hooks(&game_run);
  set_sound_game_hooks(&game_sound_names);
  register_model_hooks();
  // What actors read of game objects and of the model table.
  register_game_object_hooks();
  register_actor_table_hooks();
  // What actors and the scene's drawing ask of the objects and the zoo view.
  set_actor_game_hooks(&object_actor_hooks);
  set_scene_game_hooks(&zoo_view_scene_hooks);
  // The zoo answers the items' flock questions.
  set_item_hooks(&zoo_item_hooks);
  // The firms answer the messages' questions; the zoo the hot-area analyser's.
  set_message_hooks(&firm_message_hooks);
  set_hot_area_hooks(&zoo_hot_area_hooks);
  // The calendar's date and time for the units and the exhibit designs.
  set_unit_hooks(&game_unit_hooks);
  set_exhibit_hooks(&game_exhibit_hooks);
  set_text_date_hooks(&game_text_dates);
  // The units answer the thought bubbles' questions.
  set_bubble_hooks(&unit_bubble_hooks);
  // The zoo view runs zoo mode's frame hooks; the screens answer which are open.
  register_zoo_view_hooks();
  register_screen_hooks();
  // Screens and the zoo view register their hooks here as they land.
}
