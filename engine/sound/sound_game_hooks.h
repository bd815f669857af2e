#pragma once
// What the sound modules ask of the game: animation names for the sound
// table, the scenarios a music piece belongs to, what an actor is doing, and
// the zoo camera. The game registers its implementation at start-up; until
// then no name is known, no actor makes a sound and the listener stays put.
#include <cstdint>
#include <vector>

#include "engine/render/camera_state.h"
#include "platform/math/vector.h"

class Actor;

// What the sound manager needs to know about an actor to choose its sound.
struct ActorSoundFacts {
  enum class Owner : std::uint8_t { none, train, boat, unit, other };
  Owner owner = Owner::none;
  bool train_stopped = false;    // its train system is stopped
  bool boat_travelling = false;  // the boat moves along its route
  bool has_animation_set = false;
  std::int32_t action_index = 0;   // current action of the animation set; below 1 none
  std::int16_t group = 0;          // the unit's animation group
  std::int16_t condition = 0;      // the unit's animation condition
  std::int32_t action = 0;         // Unit::current_action
  float action_duration = 0;       // length of the current action in ms
  std::uint32_t actor_clock = 0;   // the actor's animation clock
  std::uint32_t action_start = 0;  // start of the current action on that clock
  bool is_animal = false;
  std::int32_t task = 0;  // the animal's current task code
  bool adult = false;
  char sex = 0;  // 'M' or 'F'
  std::int16_t subspecies = 0;
  char species_code[9] = {};  // 8-character code of its species
};

class SoundGameHooks {
 public:
  virtual ~SoundGameHooks() = default;

  // AnimationRes::find_group: 1-based, 0 when none.
  virtual std::int16_t find_animation_group(const char* /*name*/) { return 0; }
  // action_code / condition_code: -1 for a name not in the list.
  virtual std::int16_t action_code(const char* /*name*/) { return -1; }
  virtual std::int16_t condition_code(const char* /*name*/) { return -1; }

  // Numbers of the scenarios, in order, that list a zoo of that file name.
  virtual std::vector<std::int16_t> scenarios_with_zoo(const char* /*zoo_file*/) { return {}; }

  // False when the actor is unknown.
  virtual bool actor_facts(const Actor* /*actor*/, ActorSoundFacts& /*out*/) { return false; }
  // Actor kind 7: the actor of a unit, whose sex picks the sound variants.
  virtual bool is_unit_actor(const Actor* /*actor*/) { return false; }
  virtual char unit_sex(const Actor* /*actor*/) { return 0; }
  // Centre of the actor's bounding sphere in world space.
  virtual bool actor_centre(const Actor* /*actor*/, platform::Vector& /*out*/) { return false; }

  // The zoo view's camera and the height of its eye point; false without a view.
  virtual bool zoo_camera(CameraState& /*state*/, float& /*eye_height*/) { return false; }
};

SoundGameHooks& sound_game_hooks();
// nullptr puts the do-nothing default back.
void set_sound_game_hooks(SoundGameHooks* hooks);
