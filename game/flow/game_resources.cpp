#include "game/flow/game_resources.h"

#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "engine/render/texture_effect_res.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"
#include "game/data/animal_name_res.h"
#include "game/data/biome_res.h"
#include "game/data/country_res.h"
#include "game/data/game_play_res.h"
#include "game/data/media_res.h"
#include "game/data/task_desc_res.h"

namespace {

LoadingSteps silent_steps;
LoadingSteps* current_steps = &silent_steps;

constexpr const char* GAME_DATA_SET = "STD";

// The objects of the load order that exist so far, in that order; the others
// join at their place as they are built.
const ResourceStep STEPS[] = {
    {"game_play_res.init()", [] { game_play_res.init(); }, [] { game_play_res.release(); }},
    {"biome_res.init()", [] { biome_res.init(); }, [] { biome_res.release(); }},
    {"country_res.init()", [] { country_res.init(); }, [] { country_res.release(); }},
    {"texture_effect_res.init()", [] { texture_effect_res.init(); }, [] { texture_effect_res.release(); }},
    {"animal_name_res.init()", [] { animal_name_res.init(); }, [] { animal_name_res.release(); }},
    {"media_res.init()", [] { media_res.init(); }, [] { media_res.release(); }},
    {"sound_res.init()", [] { sound_res.init(); }, [] { sound_res.release(); }},
    {"task_desc_res.init()", [] { task_desc_res.init(); }, [] { task_desc_res.release(); }},
    {"music_res.init()", [] { music_res.init(); }, [] { music_res.release(); }},
    {"sound_man.init()", [] { sound_man.init(); }, [] { sound_man.release(); }},
};

bool loaded = false;

}  // namespace

LoadingSteps& loading_steps() { return *current_steps; }
void set_loading_steps(LoadingSteps* steps) { current_steps = steps ? steps : &silent_steps; }

std::span<const ResourceStep> resource_steps() { return STEPS; }

void load_game_resources() {
  release_game_resources();
  const int set = resource_sets.find_set(GAME_DATA_SET);
  if (set == 0 || !resource_sets.select(set))
    error_reporter.fatal("Error Loading RESOURCE\\%s.SET", GAME_DATA_SET);
  for (const ResourceStep& step : STEPS) {
    loading_steps().step(step.text);
    step.init();
  }
  resource_sets.close_set();
  loaded = true;
}

void release_game_resources() {
  if (!loaded) return;
  for (auto it = std::rbegin(STEPS); it != std::rend(STEPS); ++it) it->release();
  loaded = false;
}
