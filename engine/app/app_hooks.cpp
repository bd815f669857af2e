// The registry of the hook interfaces: each starts at its do-nothing default.
#include "engine/app/app.h"
#include "engine/app/app_input.h"
#include "engine/app/basic_input.h"
#include "engine/app/config.h"
#include "engine/app/engine_hooks.h"
#include "engine/app/game_hooks.h"
#include "engine/app/screen_hooks.h"
#include "engine/app/sound_hooks.h"
#include "engine/app/zoo_view_hooks.h"

namespace {

// Holds the fallback by value and points at it from the start, so get() has an object to return
// before anything is registered. A registered object is not owned: it must outlive its use here or
// be replaced first. Copying a slot would leave the copy pointing into the original.
template <typename Hooks, typename Default = Hooks>
struct Slot {
  Default fallback;
  Hooks* current = &fallback;
  Hooks& get() { return *current; }
  void set(Hooks* h) { current = h ? h : &fallback; }
};

Slot<GameHooks> game_slot;
Slot<ScreenHooks> screen_slot;
Slot<ZooViewHooks> zoo_view_slot;
Slot<EngineHooks> engine_slot;
Slot<SoundHooks> sound_slot;
// AppInput has pure virtual methods and cannot be its own fallback, hence the second type.
Slot<AppInput, BasicInput> input_slot;

}  // namespace

// Without an override, running the game enters the application's loop and returns when that ends.
void GameHooks::run() { app.run(0); }

void ScreenHooks::set_speed(int level, bool no_resume) { app.apply_speed_level(level, no_resume); }

// A reference kept across a later set_game_hooks still names the old object.
GameHooks& game_hooks() { return game_slot.get(); }
void set_game_hooks(GameHooks* h) { game_slot.set(h); }
ScreenHooks& screen_hooks() { return screen_slot.get(); }
void set_screen_hooks(ScreenHooks* h) { screen_slot.set(h); }
std::int16_t ZooViewHooks::draw_distance() { return config.follow_distance; }

ZooViewHooks& zoo_view_hooks() { return zoo_view_slot.get(); }
void set_zoo_view_hooks(ZooViewHooks* h) { zoo_view_slot.set(h); }
EngineHooks& engine_hooks() { return engine_slot.get(); }
void set_engine_hooks(EngineHooks* h) { engine_slot.set(h); }
SoundHooks& sound_hooks() { return sound_slot.get(); }
void set_sound_hooks(SoundHooks* h) { sound_slot.set(h); }
AppInput& app_input() { return input_slot.get(); }
void set_app_input(AppInput* input) { input_slot.set(input); }
