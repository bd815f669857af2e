/*
 * Starts up and releases the game's tables, lists, view and screens from two static lists. STEPS
 * pairs a text with a start-up and a release function, in start-up order; RELEASE_ORDER names
 * those texts in the order of release, and find_step joins the two. load_game_resources releases
 * an earlier load, loads the layouts, selects the data set and runs the steps;
 * release_game_resources does nothing unless a load has finished. Both report their progress
 * through loading_steps(). A new object in STEPS needs its text in RELEASE_ORDER as well, or it is
 * released after all the named ones.
 */
#include "game/flow/game_resources.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "engine/model/bone_name_res.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_effect_res.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"
#include "engine/ui/input_box.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "game/data/advice_res.h"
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
#include "game/data/job_applicant.h"
#include "game/data/media_res.h"
#include "game/data/message_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/order_desc_res.h"
#include "game/data/order_res.h"
#include "game/data/respond_res.h"
#include "game/data/species_res.h"
#include "game/data/sub_order_desc_res.h"
#include "game/data/task_desc_res.h"
#include "game/data/terrain_res.h"
#include "game/data/thought_bubble_res.h"
#include "game/data/tips_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/group.h"
#include "game/flow/player_data.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/people/opinion_res.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/photo/video_list.h"
#include "game/screens/screens.h"
#include "game/screens/setup/loading_screen.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"
#include "game/view/zoo_edit_menu.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/dynamic_grass_res.h"
#include "game/zoo/environment_constants.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/road_res.h"
#include "game/zoo/visitor_target.h"
#include "game/zoo/zoo_draw_constants.h"
#include "game/zoo/zoo_file_array.h"
#include "game/zoo/zoo_name_res.h"

namespace {

LoadingSteps screen_steps;
// Not owned, and not null: set_loading_steps puts screen_steps back when it is given null, so
// loading_steps() can dereference it unchecked.
LoadingSteps* current_steps = &screen_steps;

constexpr const char* GAME_DATA_SET = "STD";

}  // namespace

// The constants loaders that run right after the settings archive.
void load_constants() {
  // These loaders stand apart from STEPS: they show no progress text, have no release entry, and
  // load_game_resources does not call them, so the program has to call this function itself.
  economy_constants_load();
  group_constants_load();
  tips_constants_load();
  thought_bubble_constants_load();
  zoo_draw_constants_load();
  visitor_target_settings_load();
  bus_constants_load();
  train_constants_load();
  boat_constants_load();
  unit_constants_load();
  load_task_settings();
  environment_constants_load();
  item_array.load_settings();
  info_constants_load();
  player_constants_load();
  firm_constants_load();
}

namespace {

// A screen initialised with its own start-up rectangle and flags.
#define PANEL_STEP(panel)                                          \
  {                                                                \
#panel ".init()", [] { panel.init(); }, [] { panel.deinit(); } \
  }

// The start-up order. An object still to be built shows its text only.
const ResourceStep STEPS[] = {
    {"game_play_res.init()",
     [] {
       // Two actions share this step and its one progress text; the table is initialised before
       // the game's own settings are loaded.
       game_play_res.init();
       game.load_settings();
     },
     [] {
       game_play_res.release();
       // The game object itself has nothing released here; only its flag goes back to 0, so that
       // it does not go on marking the settings as loaded once the table is gone.
       game.settings_loaded = 0;
     }},
    {"bone_name_res.init()", [] { bone_name_res.init(); }, [] { bone_name_res.clear(); }},
    {"animation_res.init()", [] { animation_res.init(); }, [] { animation_res.release(); }},
    // The rare animals' model files are written before the model table lists the folder.
    {"model_species_res.create_rare_models()", [] { model_species_res.create_rare_models(); }, [] {}},
    {"model_res.init()", [] { model_res.init(); }, [] { model_res.release(); }},
    {"item_res.init()", [] { item_res.init(); }, [] { item_res.release(); }},
    {"biome_res.init()", [] { biome_res.init(); }, [] { biome_res.release(); }},
    {"country_res.init()", [] { country_res.init(); }, [] { country_res.release(); }},
    {"unit_name_res.init()", [] { unit_name_res.init(); }, [] { unit_name_res.release(); }},
    // The terrains name their grass scripts.
    {"dynamic_grass_res.init()", [] { dynamic_grass_res.init(); },
     [] {
       // dynamic_grass has no step of its own, so it is emptied here, before the scripts table
       // goes. RELEASE_ORDER puts terrain_res ahead of this step, because the terrains name these
       // scripts.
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
    {"task_res.init()", [] { task_res.init(); }, [] { task_res.release(); }},
    {"decor_res.init()", [] { decor_res.init(); }, [] { decor_res.release(); }},
    {"environment_sys_res.init()", [] { environment_sys_res.init(); }, [] { environment_sys_res.release(); }},
    {"award_res.init()", [] { award_res.init(); }, [] { award_res.release(); }},
    {"message_res.init()", [] { message_res.init(); }, [] { message_res.release(); }},
    {"tips_res.init()", [] { tips_res.init(); }, [] { tips_res.release(); }},
    {"respond_res.init()", [] { respond_res.init(); }, [] { respond_res.release(); }},
    {"opinion_res.init()", [] { opinion_res.init(); }, [] { opinion_res.release(); }},
    {"animal_name_res.init()", [] { animal_name_res.init(); }, [] { animal_name_res.release(); }},
    {"disease_res.init()", [] { disease_res.init(); }, [] { disease_res.release(); }},
    {"goods_res.init()", [] { goods_res.init(); }, [] { goods_res.release(); }},
    {"media_res.init()", [] { media_res.init(); }, [] { media_res.release(); }},
    {"education_res.init()", [] { education_res.init(); }, [] { education_res.release(); }},
    {"scenario_res.init()", [] { scenario_res.init(); }, [] { scenario_res.release(); }},
    {"sound_res.init()", [] { sound_res.init(); }, [] { sound_res.release(); }},
    {"thought_bubble_res.init()", [] { thought_bubble_res.init(3); }, [] { thought_bubble_res.release(); }},
    {"zoo_name_res.init()", [] { zoo_name_res.init(); }, [] { zoo_name_res.release(); }},
    {"advice_res.init()", [] { advice_res.init(); }, [] { advice_res.release(); }},
    {"task_desc_res.init()", [] { task_desc_res.init(); }, [] { task_desc_res.release(); }},
    {"music_res.init()", [] { music_res.init(); }, [] { music_res.release(); }},
    {"order_desc_res.init()", [] { order_desc_res.init(); }, [] { order_desc_res.release(); }},
    {"sub_order_desc_res.init()", [] { sub_order_desc_res.init(); }, [] { sub_order_desc_res.release(); }},
    {"bounding_sphere_res.init()", [] { bounding_sphere_res.init(); }, [] { bounding_sphere_res.release(); }},
    {"player_data.init()", [] { player_data.init(); }, [] { player_data.release(); }},
    {"sound_man.init()", [] { sound_man.init(); }, [] { sound_man.release(); }},
    {"animal_profile.init()", [] { animal_profile.init(); }, [] { animal_profile.clear(); }},
    {"player_profile.init()", [] { player_profile.init(); }, [] { player_profile.release(); }},
    {"photo_collection.init()", [] { photo_collection.load(COLLECT_PHOTO_FOLDER); }, nullptr},
    {"game_file_array.init()", [] { game_file_array.init(); }, [] { game_file_array.clear(); }},
    {"zoo_file_array.init()", [] { zoo_file_array.init(); }, [] { zoo_file_array.clear(); }},
    {"cage_file_array.init()", [] { cage_file_array.init(); }, [] { cage_file_array.clear(); }},
    {"video_array.init()", [] { video_array.init(); }, [] { video_array.clear(); }},
    {"zoo_view.init()", [] { zoo_view.init(); }, [] { zoo_view.release(); }},
    {"zoo_edit_menu.init()", [] { zoo_edit_menu.init(); }, [] { zoo_edit_menu.release(); }},
    {"popup_box.init()", [] { popup_box.init(); }, [] { popup_box.deinit(); }},
    {"input_box.init()", [] { input_box.init(); }, [] { input_box.deinit(); }},
    PANEL_STEP(top_menu_bar),
    PANEL_STEP(bot_menu_bar),
    PANEL_STEP(terrain_editor),
    PANEL_STEP(option_menu),
    PANEL_STEP(animal_panel),
    PANEL_STEP(main_menu),
    PANEL_STEP(game_option_menu),
    PANEL_STEP(save_load_panel),
    PANEL_STEP(save_load_exhibit_panel),
    PANEL_STEP(mini_map),
    PANEL_STEP(report_panel),
    PANEL_STEP(report_goal_panel),
    PANEL_STEP(report_list_panel),
    PANEL_STEP(report_management_panel),
    PANEL_STEP(report_report_panel),
    PANEL_STEP(report_research_panel),
    PANEL_STEP(message_panel),
    PANEL_STEP(photo_album),
    PANEL_STEP(visitor_panel),
    PANEL_STEP(item_detail_panel),
    PANEL_STEP(touring_facility_panel),
    PANEL_STEP(animal_show_panel),
    PANEL_STEP(research_panel),
    PANEL_STEP(goods_panel),
    {"action_cost_display.init()", [] { action_cost_display.init(); }, [] { action_cost_display.clear(); }},
    PANEL_STEP(end_of_month_report),
    PANEL_STEP(free_game_panel),
    PANEL_STEP(win_lose_screen),
    PANEL_STEP(staff_panel),
    PANEL_STEP(hire_staff_panel),
    PANEL_STEP(add_item_visitor_panel),
    PANEL_STEP(adopt_animal_panel),
    PANEL_STEP(career_panel),
    PANEL_STEP(edu_center_panel),
    PANEL_STEP(animal_enrichment_panel),
    PANEL_STEP(scenario_panel),
    PANEL_STEP(scenario_path_panel),
    PANEL_STEP(character_creation_panel),
    PANEL_STEP(rename_panel),
    PANEL_STEP(tutorial_panel),
    {"note_preference_panel.init()", [] { note_preference_panel.init_at(250, 60, NotePanel::WIDTH); },
     [] { note_preference_panel.deinit(); }},
    {"note_consultant_panel.init()", [] { note_consultant_panel.init_at(250, 60, NotePanel::WIDTH); },
     [] { note_consultant_panel.deinit(); }},
    {"note_goal_panel.init()",
     [] {
       // Centres the panel, unlike the two note panels above with their fixed position. The sums
       // run when the step runs, so they use the screen size of that moment. With a screen 1024
       // wide and a panel 400 wide, x would be (1024 - 400) / 2 = 312; an odd remainder loses its
       // half pixel.
       note_goal_panel.init_at(static_cast<std::int16_t>((screen_layout.width() - NotePanel::GOAL_WIDTH) / 2),
                               static_cast<std::int16_t>((screen_layout.height() - NotePanel::HEIGHT) / 2),
                               NotePanel::GOAL_WIDTH);
     },
     [] { note_goal_panel.deinit(); }},
    PANEL_STEP(tips_panel),
    PANEL_STEP(video_capture_panel),
    PANEL_STEP(zoo_open_panel),
    PANEL_STEP(ending_screen),
    PANEL_STEP(staff_info_panel),
    PANEL_STEP(demo_screen),
};

// The release order (not the reverse of the start-up): every screen first,
// then the zoo view, the lists and the player's records, then the tables;
// the objects named by their start-up texts.
const char* const RELEASE_ORDER[] = {
    "option_menu.init()", "terrain_editor.init()", "top_menu_bar.init()", "bot_menu_bar.init()",
    "input_box.init()", "popup_box.init()", "zoo_edit_menu.init()", "animal_panel.init()", "main_menu.init()",
    "game_option_menu.init()", "save_load_panel.init()", "save_load_exhibit_panel.init()", "mini_map.init()",
    "report_panel.init()", "report_goal_panel.init()", "report_list_panel.init()",
    "report_management_panel.init()", "report_report_panel.init()", "report_research_panel.init()",
    "message_panel.init()", "photo_album.init()", "visitor_panel.init()", "item_detail_panel.init()",
    "touring_facility_panel.init()", "animal_show_panel.init()", "research_panel.init()",
    "goods_panel.init()", "action_cost_display.init()", "end_of_month_report.init()",
    "free_game_panel.init()", "win_lose_screen.init()", "staff_panel.init()", "hire_staff_panel.init()",
    "add_item_visitor_panel.init()", "adopt_animal_panel.init()", "career_panel.init()",
    "edu_center_panel.init()", "animal_enrichment_panel.init()", "character_creation_panel.init()",
    "scenario_panel.init()", "scenario_path_panel.init()", "rename_panel.init()",
    "note_preference_panel.init()", "note_consultant_panel.init()", "note_goal_panel.init()",
    "tips_panel.init()", "tutorial_panel.init()", "video_capture_panel.init()", "zoo_open_panel.init()",
    "ending_screen.init()", "staff_info_panel.init()", "demo_screen.init()",
    // The view, the lists and the player's records:
    "zoo_view.init()", "cage_file_array.init()", "zoo_file_array.init()", "game_file_array.init()",
    "video_array.init()", "player_data.init()", "sound_man.init()", "animal_profile.init()",
    "player_profile.init()",
    // The tables:
    "opinion_res.init()", "respond_res.init()", "message_res.init()", "tips_res.init()", "award_res.init()",
    "scenario_res.init()", "environment_sys_res.init()", "decor_res.init()", "task_res.init()",
    "texture_effect_res.init()", "order_res.init()", "road_res.init()", "model_human_res.init()",
    "human_res.init()", "model_species_res.init()", "species_res.init()", "mix_terrain_res.init()",
    "terrain_res.init()", "dynamic_grass_res.init()", "unit_name_res.init()", "country_res.init()",
    "biome_res.init()", "item_res.init()", "model_res.init()", "animation_res.init()", "bone_name_res.init()",
    "game_play_res.init()",
    // After the path finder:
    "animal_name_res.init()", "disease_res.init()", "goods_res.init()", "media_res.init()",
    "education_res.init()", "sound_res.init()", "thought_bubble_res.init()", "zoo_name_res.init()",
    "advice_res.init()", "task_desc_res.init()", "music_res.init()", "order_desc_res.init()",
    "sub_order_desc_res.init()", "bounding_sphere_res.init()"};
// The path finder is released just before this one.
constexpr std::string_view AFTER_PATH_FINDER = "animal_name_res.init()";

// Looks a step up by its exact text, case included. The texts are therefore keys as well as
// progress messages: PANEL_STEP(main_menu) makes "main_menu.init()", and RELEASE_ORDER must spell
// it the same way. The result points into the static table and stays valid. The search is linear,
// which is enough for one lookup per release.
const ResourceStep* find_step(const char* text) {
  for (const ResourceStep& step : STEPS)
    if (std::strcmp(step.text, text) == 0) return &step;
  // Null for a text that no step carries; the release loop then skips the entry.
  return nullptr;
}

// True from the end of a complete load to the end of the next release. It makes a release without
// a finished load, or a second one in a row, do nothing.
bool loaded = false;

}  // namespace

LoadingSteps& loading_steps() { return *current_steps; }
// Sends the progress of later steps to another object, or back to the loading screen with null.
// Only the pointer is kept, so the object must outlive its use or be replaced before it goes.
void set_loading_steps(LoadingSteps* steps) { current_steps = steps ? steps : &screen_steps; }
void LoadingSteps::step(const char* text) { loading_screen.step(text); }

// Both spans view the static tables without copying, so they stay valid for the whole run. The
// first is in start-up order; the second holds texts only, in release order.
std::span<const ResourceStep> resource_steps() { return STEPS; }
std::span<const char* const> resource_release_order() { return RELEASE_ORDER; }

void load_game_resources() {
  // Makes a repeated load start from nothing instead of initialising objects twice. On the first
  // load the flag is still false and the call returns at once.
  release_game_resources();
  // The interface layouts first, from their own set (the terrain banks among them).
  load_interface_layouts();
  // find_set answers 0 when there is no such set, and the test below then skips select. Either
  // failure reports "Error Loading RESOURCE\STD.SET".
  const int set = resource_sets.find_set(GAME_DATA_SET);
  if (set == 0 || !resource_sets.select(set))
    error_reporter.fatal("Error Loading RESOURCE\\%s.SET", GAME_DATA_SET);
  // The path finder is not in STEPS, so it gets no progress text here, and its release has to be
  // placed by hand through AFTER_PATH_FINDER.
  path_finder.init();
  for (const ResourceStep& step : STEPS) {
    // The text goes out before the work, so the step being reported is the one now running. The
    // order of the table matters: the rare animals' model files, for instance, must exist before
    // model_res lists their folder.
    loading_steps().step(step.text);
    // An entry may leave out its function and still show its text, hence the test.
    if (step.init) step.init();
  }
  // The set stays selected through all the steps, so a step that reads from it must be in the
  // table and not after this call.
  resource_sets.close_set();
  // Set only after the last step, so release_game_resources takes no action for a load that has
  // not come this far.
  loaded = true;
}

// The progress bar moves one notch per release, as it did per start-up step.
void release_game_resources() {
  if (!loaded) return;
  // Walks the texts and not STEPS, because the release is not the start-up backwards: screens go
  // before the view and lists they may show, and these before the tables. game_play_res, for
  // example, is the first step to start but is released after the other tables it precedes in this
  // group, with animal_name_res and its followers still to come.
  for (const char* text : RELEASE_ORDER) {
    // AFTER_PATH_FINDER is a string_view, so this compares the characters and not the addresses.
    // If the text is renamed in only one of the two places, the path finder is no longer released.
    if (text == AFTER_PATH_FINDER) {
      // The path finder gets a notch of its own, in addition to the one for animal_name_res that
      // follows in the same round.
      loading_steps().step("");
      path_finder.deinit();
    }
    loading_steps().step("");
    const ResourceStep* step = find_step(text);
    // Both tests are needed in general: the text may match no step, and a step may have a null
    // release, as photo_collection has. A misspelt text is passed over here, but its step then
    // counts as unnamed and is released by the loop below, later than intended.
    if (step && step->release) step->release();
  }
  // What the list does not name (the rare models' writer has nothing to release).
  for (const ResourceStep& step : STEPS)
    if (step.release && std::find(std::begin(RELEASE_ORDER), std::end(RELEASE_ORDER), std::string_view(step.text)) ==
                            std::end(RELEASE_ORDER)) {
      // With the present tables only create_rare_models() gets here, and its release is empty, so
      // the round costs one notch and nothing else. photo_collection is not named either, but its
      // null release keeps it out.
      loading_steps().step("");
      step.release();
    }
  // A last step while the loading screen can still draw; the layouts go
  // last: the screens let go of their parts first.
  loading_steps().step("");
  // Mirrors the load, where the layouts come before every step: whatever was built from them has
  // been released by now.
  free_interface_layouts();
  // Cleared at the very end, so the next load_game_resources finds nothing to release and starts
  // afresh.
  loaded = false;
}
