/*
 * Registers the game's hooks on construction and clears them on destruction, so they last as long
 * as the object. What was installed before is not saved: a scope opened inside another would leave
 * the outer one without hooks when it ends.
 */
#pragma once
// The game's start-up hooks for one test or benchmark that runs the whole
// game, put back to the defaults afterwards for the tests that follow.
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
#include "game/flow/game_start.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_hooks.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/exhibit_hooks.h"
#include "game/zoo/hot_area_analyzer.h"

struct GameHooksScope {
  GameHooksScope() { register_game_hooks(); }
  // A hook newly added to register_game_hooks needs its reset here too, or it stays set for later
  // tests in the same process.
  ~GameHooksScope() {
    set_game_hooks(nullptr);
    set_engine_hooks(nullptr);
    set_config_hooks(nullptr);
    set_sound_hooks(nullptr);
    set_sound_game_hooks(nullptr);
    // The model hooks are set as a value, not through a pointer, so an empty one clears them.
    set_model_hooks({});
    set_actor_object_hooks(nullptr);
    set_actor_game_hooks(nullptr);
    set_actor_table_hooks(nullptr);
    set_scene_game_hooks(nullptr);
    set_engine_neighbour_hooks(nullptr);
    set_item_hooks(nullptr);
    set_message_hooks(nullptr);
    set_hot_area_hooks(nullptr);
    set_unit_hooks(nullptr);
    set_exhibit_hooks(nullptr);
    set_bubble_hooks(nullptr);
    set_zoo_view_hooks(nullptr);
    set_screen_hooks(nullptr);
    set_text_date_hooks(nullptr);
  }
  // A copy's destructor would clear the hooks while the first scope still needs them.
  GameHooksScope(const GameHooksScope&) = delete;
  GameHooksScope& operator=(const GameHooksScope&) = delete;
};
