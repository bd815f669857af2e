#include "game/flow/game_resources.h"

#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "engine/model/bone_name_res.h"
#include "engine/render/texture_effect_res.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/animal_name_res.h"
#include "game/data/animation_res.h"
#include "game/data/award_res.h"
#include "game/data/biome_res.h"
#include "game/data/bounding_sphere_res.h"
#include "game/data/country_res.h"
#include "game/data/disease_res.h"
#include "game/data/economy_constants.h"
#include "game/data/education_res.h"
#include "game/data/environment_sys_res.h"
#include "game/data/game_play_res.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/human_res.h"
#include "game/data/message_res.h"
#include "game/data/job_applicant.h"
#include "game/data/media_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/data/sub_order_desc_res.h"
#include "game/data/task_desc_res.h"
#include "game/data/terrain_banks.h"
#include "game/data/terrain_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/data/tips_res.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/Itemres.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_train_station.h"
#include "game/units/task_settings.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/dynamic_grass_res.h"
#include "game/zoo/environment_constants.h"
#include "game/zoo/zoo_hot_area_hooks.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/road_res.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/visitor_target.h"
#include "game/zoo/zoo_file_array.h"
#include "game/zoo/zoo_name_res.h"
#include "game/zoo/zoo_draw_constants.h"
#include "game/zoo/zoo_pass_constants.h"

namespace {

LoadingSteps silent_steps;
LoadingSteps* current_steps = &silent_steps;

constexpr const char* GAME_DATA_SET = "STD";

// The constants loaders that run right after the settings archive.
void load_constants() {
  economy_constants_load();
  goods_constants_load();
  applicant_constants_load();
  tips_constants_load();
  thought_bubble_constants_load();
  zoo_draw_constants_load();
  zoo_pass_constants_load();
  visitor_target_settings_load();
  bus_constants_load();
  train_constants_load();
  boat_constants_load();
  unit_constants_load();
  load_task_settings();
  environment_constants_load();
  hot_area_settings_load();
}

// The objects of the load order that exist so far, in that order; the others
// join at their place as they are built.
const ResourceStep STEPS[] = {
    {"game_play_res.init()",
     [] {
       game_play_res.init();
       load_constants();
     },
     [] { game_play_res.release(); }},
    {"bone_name_res.init()", [] { bone_name_res.init(); }, [] { bone_name_res.clear(); }},
    {"animation_res.init()", [] { animation_res.init(); }, [] { animation_res.release(); }},
    // The rare animals' model files are written before the model table lists the folder.
    {"model_species_res.create_rare_models()", [] { model_species_res.create_rare_models(); }, [] {}},
    {"model_res.init()", [] { model_res.init(); }, [] { model_res.release(); }},
    {"item_res.init()", [] { item_res.init(); }, [] { item_res.release(); }},
    {"item_array.load_settings()", [] { item_array.load_settings(); }, [] {}},
    {"biome_res.init()", [] { biome_res.init(); }, [] { biome_res.release(); }},
    {"country_res.init()", [] { country_res.init(); }, [] { country_res.release(); }},
    // The terrains name their grass scripts.
    {"dynamic_grass_res.init()", [] { dynamic_grass_res.init(); },
     [] {
       dynamic_grass.clear();
       dynamic_grass_res.release();
     }},
    {"terrain_res.init()", [] { terrain_res.init(); }, [] { terrain_res.release(); }},
    {"mix_terrain_res.init()", [] { mix_terrain_res.init(); }, [] { mix_terrain_res.release(); }},
    {"species_res.init()", [] { species_res.init(); }, [] { species_res.release(); }},
    {"model_species_res.init()", [] { model_species_res.init(); }, [] { model_species_res.release(); }},
    {"human_res.init()", [] { human_res.init(); }, [] { human_res.release(); }},
    {"model_human_res.init()", [] { model_human_res.init(); }, [] { model_human_res.release(); }},
    {"road_res.init()", [] { road_res.init(); }, [] { road_res.release(); }},
    {"order_res.init()", [] { order_res.init(); }, [] { order_res.release(); }},
    {"texture_effect_res.init()", [] { texture_effect_res.init(); }, [] { texture_effect_res.release(); }},
    {"decor_res.init()", [] { decor_res.init(); }, [] { decor_res.release(); }},
    {"environment_sys_res.init()", [] { environment_sys_res.init(); }, [] { environment_sys_res.release(); }},
    {"award_res.init()", [] { award_res.init(); }, [] { award_res.release(); }},
    {"message_res.init()", [] { message_res.init(); }, [] { message_res.release(); }},
    {"tips_res.init()", [] { tips_res.init(); }, [] { tips_res.release(); }},
    {"animal_name_res.init()", [] { animal_name_res.init(); }, [] { animal_name_res.release(); }},
    {"unit_name_res.init()", [] { unit_name_res.init(); }, [] { unit_name_res.release(); }},
    {"disease_res.init()", [] { disease_res.init(); }, [] { disease_res.release(); }},
    {"goods_res.init()", [] { goods_res.init(); }, [] { goods_res.release(); }},
    {"media_res.init()", [] { media_res.init(); }, [] { media_res.release(); }},
    {"education_res.init()", [] { education_res.init(); }, [] { education_res.release(); }},
    {"sound_res.init()", [] { sound_res.init(); }, [] { sound_res.release(); }},
    {"thought_bubble_res.init()", [] { thought_bubble_res.init(3); }, [] { thought_bubble_res.release(); }},
    {"zoo_name_res.init()", [] { zoo_name_res.init(); }, [] { zoo_name_res.release(); }},
    {"task_desc_res.init()", [] { task_desc_res.init(); }, [] { task_desc_res.release(); }},
    {"music_res.init()", [] { music_res.init(); }, [] { music_res.release(); }},
    {"order_desc_res.init()", [] { order_desc_res.init(); }, [] { order_desc_res.release(); }},
    {"sub_order_desc_res.init()", [] { sub_order_desc_res.init(); }, [] { sub_order_desc_res.release(); }},
    {"bounding_sphere_res.init()", [] { bounding_sphere_res.init(); }, [] { bounding_sphere_res.release(); }},
    {"sound_man.init()", [] { sound_man.init(); }, [] { sound_man.release(); }},
    {"zoo_file_array.init()", [] { zoo_file_array.init(); }, [] { zoo_file_array.clear(); }},
    {"path_finder.init()", [] { path_finder.init(); }, [] { path_finder.deinit(); }},
    {"cage_file_array.init()", [] { cage_file_array.init(); }, [] { cage_file_array.clear(); }},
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
  // The terrain textures' layouts, until the interface loads all its layouts.
  terrain_banks.init();
  load_interface_layouts();
  loaded = true;
}

void release_game_resources() {
  if (!loaded) return;
  free_interface_layouts();
  terrain_banks.release();
  for (auto it = std::rbegin(STEPS); it != std::rend(STEPS); ++it) it->release();
  loaded = false;
}
