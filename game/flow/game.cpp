#include "game/flow/game.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/byte_order.h"
#include "engine/core/dates.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "engine/sound/music_player.h"
#include "engine/sound/sound_man.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_tables.h"
#include "game/animals/unit_animal.h"
#include "game/data/animation_res.h"
#include "game/data/game_play_res.h"
#include "game/data/goods_sale.h"
#include "game/data/human_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble.h"
#include "game/data/tips_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_file.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/game_saving.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/intro_video.h"
#include "game/flow/message_store.h"
#include "game/flow/player_profile.h"
#include "game/flow/save_sections.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/messages/post_message.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/unit_human.h"
#include "game/people/visitor_opinion.h"
#include "game/screens/control/tips_panel.h"
#include "game/screens/main_menu.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/save_load_panel.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/setup/loading_screen.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_cell.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_array.h"

Game game;

using namespace byte_order;

namespace {

constexpr std::int16_t ENTRANCE_KIND = 55;
constexpr std::int16_t WALL_CLASS = 37;
constexpr int WALL_LETTER = 7;
constexpr std::int16_t PLAYER_CHARACTER_TYPE = 11;
constexpr int NEW_ZOO_MESSAGE = 23;  // the eighth character of a wall type's name

// The opening and closing loading steps of a game-flow operation.
class StepScope {
 public:
  explicit StepScope(const char* name) { game.set_step_name(name); }
  ~StepScope() { game.set_step_name(""); }
};


void stop_sounds() {
  music_player.stop();
  sound_man.stop(0);
}

// Each of the item's lists from the last to the first: the work may replace items.
template <class Work>
void for_each_item_backwards(Zoo& zoo, bool list_flag, Work work) {
  for (std::int32_t n = zoo.item_count(list_flag); n >= 1; --n)
    if (Item* item = zoo.item(n, list_flag)) work(*item);
}

// The animation files a model plays: its own file, or every file of its
// animation group.
std::vector<std::int16_t> animation_files_of(const ModelEntry& entry) {
  std::vector<std::int16_t> files;
  if (entry.animation_file >= 1 && entry.animation_file <= animation_res.file_count()) {
    files.push_back(entry.animation_file);
  } else if (entry.animation_group >= 1 && entry.animation_group <= animation_res.group_count()) {
    AnimationGroup* group = animation_res.group(entry.animation_group);
    for (int e = 1; e <= group->entry_count(); ++e) {
      const std::int16_t file = group->entry(e)->file;
      if (file >= 1 && file <= animation_res.file_count()) files.push_back(file);
    }
  }
  return files;
}

void load_model_with_animations(ModelEntry& entry) {
  for (const std::int16_t file : animation_files_of(entry)) animation_res.file_entry(file)->animation();
  entry.model();
}

// The animal model records some animal of some zoo carries.
std::vector<bool> animal_models_in_use() {
  std::vector<bool> used(static_cast<std::size_t>(model_species_res.count()) + 1, false);
  for (std::int32_t z = 1; z <= zoo_array.size(); ++z)
    if (const Zoo* zoo = zoo_array.get(z))
      for (std::int32_t n = 1; n <= zoo->animal_count(); ++n)
        if (const UnitAnimal* a = zoo->animal(n);
            a && a->model_id >= 1 && a->model_id <= model_species_res.count())
          used[static_cast<std::size_t>(a->model_id)] = true;
  return used;
}

void replace_item(Zoo& zoo, Item& item, std::int16_t type) {
  const std::int16_t x = item.x1, z = item.z1;
  const std::uint8_t direction = item.direction;
  zoo.remove_item(item, false, false, false);
  zoo.add_item(type, direction, x, z, false, false);
}

}  // namespace

std::string free_game_map_name(std::uint8_t map_size, std::int16_t& side) {
  static const char* const LETTERS[] = {"s", "m", "l", "xl"};
  static const std::int16_t SIDES[] = {100, 150, 200, 250};
  side = map_size <= 3 ? SIDES[map_size] : 100;
  return std::string("free-") + (map_size <= 3 ? LETTERS[map_size] : "");
}

std::string wall_variant_name(const char* wall_name, const char* chosen_name) {
  if (std::strlen(wall_name) <= WALL_LETTER || std::strlen(chosen_name) <= WALL_LETTER) return {};
  std::string name = wall_name;
  name[WALL_LETTER] = chosen_name[WALL_LETTER];
  return name;
}

void Game::run() {
  init();
  load_resources();
  open_main_menu(false);
  app.run(0);
  end_game();
  release_resources();
  deinit();
}

void Game::init() {
  if (initialised) deinit();
  initialised = 1;
}

void Game::deinit() {
  if (!initialised) return;
  stop_sounds();
  start_species_.clear(true);
  initialised = 0;
}

void Game::load_resources() {
  if (resources_loaded) return;
  // Phase 1 from the first step on; its layout loads with the others.
  loading_screen.init();
  IntroVideo().play();  // only when the clip is there
  load_game_resources();
  layouts_loaded = 1;
  resources_loaded = 1;
}

// The layouts load with the resources so far (the interface's own list comes later).
void Game::load_interface_layouts() {
  if (layouts_loaded) return;
  ::load_interface_layouts();
  layouts_loaded = 1;
}

void Game::load_settings() {
  if (settings_loaded) return;
  load_constants();
  // Read once per run; a missing key is fatal, naming it.
  Panel::set_slide_seconds(game_play_res.get_float("FRAME2D", "SLIDEINT"));
  settings_loaded = 1;
}

void Game::release_resources() {
  if (!resources_loaded) return;
  release_game_resources();
  loading_screen.release();
  layouts_loaded = 0;
  settings_loaded = 0;
  resources_loaded = 0;
}

void Game::release_interface_layouts() {
  if (!layouts_loaded) return;
  ::free_interface_layouts();
  layouts_loaded = 0;
}

void Game::clear_world() {
  if (world_ready) return;
  // The lists are empty after end_game; what is left to reset:
  for (int i = 0; i < 15; ++i) {
    set_step_name("");
    if (i == 1) unit_array.reset_serial();
    if (i == 9 && game_play_res.section("TIPS")) tips_constants_load();
    if (i == 13) dynamic_grass.reset();
  }
  tutorial_state.clear();
  // The menu greyed Save and Load if it was opened in a tutorial; the quick
  // save and load keys follow those buttons, so a new world sets them again.
  option_menu.set_tutorial_states();
  zoo_view.enter();
  world_ready = 1;
}

void Game::end_game() {
  if (!world_ready) return;
  app.set_mode(0);
  zoo_view.leave();
  set_step_name("");
  tutorial_state.release_pages();
  set_step_name("");
  dynamic_grass.clear();
  set_step_name("");  // the message store
  message_store.clear();
  set_step_name("");
  pending_tips.release();
  set_step_name("");
  // A zoo's release reads its items and the item table: zoos go first.
  zoo_array.release_all();
  set_step_name("");
  firm_array.release();
  set_step_name("");  // flocks go with their zoos
  set_step_name("");  // decorations
  decor_array.clear();
  set_step_name("");  // zones
  set_step_name("");
  unit_array.release_all();
  set_step_name("");  // visitor opinions
  opinion_array.release();
  set_step_name("");  // thought bubbles
  bubble_array.clear();
  set_step_name("");  // goods sales
  sale_array.release();
  set_step_name("");
  item_array.clear();
  set_step_name("");
  group_array.release();
  set_step_name("");
  tutorial_panel.hide();
  tutorial_state.mark_finished();
  tutorial_state.stop();
  set_step_name("");
  tips_panel.reset();
  world_ready = 0;
}

void Game::open_main_menu(bool end_running) {
  StepScope step("Game::open_main_menu()");
  zoo_view.close_panels(false, true);
  if (end_running) {
    end_game();
    app.set_mode(1);
  }
  clear_world();
  kind = GAME_KIND_FREE;
  scenario_number = 0;
  result = 0;
  calendar.set_date(2004, 4, 1);
  time_limit_months = NO_TIME_LIMIT;
  help_create_groups(1000000.0f, 1000000.0f);
  Zoo* zoo = help_create_zoo("MAINMENU", 0, 0, true, nullptr);
  if (!zoo) zoo = help_create_zoo("", 100, 100, true, nullptr);
  if (zoo) show_zoo(*zoo, true);
  menu_world = 1;
  app.set_speed(1, false);
  main_menu.show();
  rebuild_all_planes();
  preload_models();
  stop_sounds();
}

void Game::start_game(const GameStartRequest& request) {
  if (request.load) {
    // A refused save leaves the game that was running (or the menu).
    if (!load_saved_game(request.save_file)) return;
    rebuild_all_planes();
    preload_models();
    stop_sounds();
    return;
  }
  app.set_mode(0);
  end_game();
  zoo_view.close_panels(false, true);
  clear_world();
  menu_world = 0;
  const std::int8_t old_result = result;
  kind = request.kind;
  previous_scenario_number = scenario_number;
  scenario_number = request.scenario_number;
  result = 0;
  if (kind == GAME_KIND_FREE) {
    clear_career_profiles();
    reset_current_photos();
    start_free_game(request.free_game ? *request.free_game : FreeGameSetup{});
  } else if (kind == GAME_KIND_SCENARIO) {
    // The animals' birth dates follow the calendar from the previous
    // scenario to this one, after a read or before the write.
    if (request.reload_profile == 1 || old_result == -1) {
      restore_career_profile();
      animal_profile.shift_dates(previous_scenario_number, scenario_number);
    } else {
      animal_profile.shift_dates(previous_scenario_number, scenario_number);
      store_career_profile();
    }
    reset_current_photos();
    if (!start_scenario_game(scenario_number)) return;
  } else {
    return;
  }
  rebuild_all_planes();
  preload_models();
  stop_sounds();
}

void Game::start_free_game(const FreeGameSetup& setup) {
  StepScope step("Game::start_free_game()");
  app.set_mode(1);
  calendar.set_date(2004, 4, 1);
  time_limit_months = NO_TIME_LIMIT;
  help_create_groups(static_cast<float>(setup.funds), 1000000.0f);
  std::int16_t side = 100;
  std::string map = free_game_map_name(setup.map_size, side);
  const bool generated = setup.zoo_file.empty();
  if (!generated) map = setup.zoo_file;
  Zoo* zoo = help_create_zoo(map.c_str(), 0, 0, false, setup.zoo_name.c_str());
  const bool made_empty = zoo == nullptr;
  if (!zoo) zoo = help_create_zoo("", side, side, false, setup.zoo_name.c_str());
  if (zoo) {
    show_zoo(*zoo, false);
    zoo->close();  // refresh
    apply_free_game_setup(*zoo, setup, generated || made_empty);
  }
  pick_start_species(setup.species_percent);
  app.set_speed(1, false);
  set_step_name("");
  if (tips_res.count() > 0) tips_res.collect_due_tips(pending_tips);
}

void Game::apply_free_game_setup(Zoo& zoo, const FreeGameSetup& setup, bool generated) {
  if (generated) {
    const std::uint8_t terrain = setup.terrain & CORNER_TERRAIN_MASK;
    for (int y = 0; y <= zoo.height; ++y)
      for (int x = 0; x <= zoo.width; ++x) zoo.corner(x, y)->set_terrain_type(terrain);
    zoo.base_terrain = static_cast<std::uint8_t>((zoo.base_terrain & ~CORNER_TERRAIN_MASK) | terrain);
    zoo.invalidate_border_planes();
    zoo.invalidate_all(2);
  }
  if (!item_res.is_loaded()) return;
  const bool entrance_list = (item_res.kind_info(ENTRANCE_KIND).flags & ITEM_KIND_LIST) != 0;
  if (setup.entrance_type >= 1 && setup.entrance_type <= item_res.count())
    for_each_item_backwards(zoo, entrance_list, [&](Item& item) {
      if (item_res[item.type].kind == ENTRANCE_KIND && item.type != setup.entrance_type)
        replace_item(zoo, item, setup.entrance_type);
    });
  if (setup.wall_type < 1 || setup.wall_type > item_res.count()) return;
  const char* chosen = item_res[setup.wall_type].name;
  for (const bool list_flag : {true, false})
    for_each_item_backwards(zoo, list_flag, [&](Item& item) {
      if (item_res[item.type].item_class != WALL_CLASS) return;
      const std::string name = wall_variant_name(item_res[item.type].name, chosen);
      const int type = name.empty() ? 0 : item_res.find(name.c_str());
      if (type != 0 && type != item.type) replace_item(zoo, item, static_cast<std::int16_t>(type));
    });
}

void Game::pick_start_species(std::int16_t percent) {
  clear_start_species();
  std::vector<std::int16_t> candidates;
  for (int i = 1; i <= species_res.subspecies_count(); ++i)
    if (species_res.is_researchable(i)) candidates.push_back(static_cast<std::int16_t>(i));
  const int n = static_cast<int>(candidates.size());
  for (int draw = 0; draw < 2 * n; ++draw) {
    const int a = util.random_range(1, n), b = util.random_range(1, n);
    if (a != b)
      std::swap(candidates[static_cast<std::size_t>(a - 1)], candidates[static_cast<std::size_t>(b - 1)]);
  }
  const int keep = static_cast<int>(static_cast<std::int64_t>(n) * percent / 100);
  for (int i = 0; i < keep && i < n; ++i) add_start_species(candidates[static_cast<std::size_t>(i)]);
}

bool Game::start_scenario_game(std::int16_t number) {
  StepScope step("Game::start_scenario_game()");
  const Scenario* scenario = scenario_res.find_number(number);
  // Every zoo file of the scenario must be listed: refused before anything is built.
  bool listed = scenario != nullptr && !scenario->zoos.empty();
  if (listed)
    for (const ScenarioZooEntry& entry : scenario->zoos)
      listed = listed && zoo_file_array.find(entry.zoo_file);
  if (!listed) {
    error_reporter.warning("The scenario %d cannot be started: a zoo map it names is missing.", number);
    open_main_menu(true);
    return false;
  }
  app.set_mode(1);
  calendar.set_date(scenario->start_year, scenario->start_month, scenario->start_day);
  calendar.set_year_base(scenario->virtual_start_year);
  calendar.minutes = static_cast<float>(scenario->start_hour * 60 + scenario->start_minute);
  time_limit_months = scenario->time_limit;
  help_create_groups(10000000.0f, 10000000.0f);
  bool first = true;
  for (const ScenarioZooEntry& entry : scenario->zoos) {
    Zoo* zoo = help_create_zoo(entry.zoo_file.c_str(), 0, 0, true, entry.zoo_name.c_str());
    if (!zoo) continue;
    if (first) show_zoo(*zoo, false);
    first = false;
    if (Firm* firm = zoo->firm()) firm->set_admission_fee(entry.admission_fee);
    if (entry.closed)
      zoo->close();
    else
      zoo->open();
  }
  clear_start_species();
  set_step_name("Game::sim_history()");
  set_step_name("");
  for (std::int32_t id = 1; id <= group_array.size(); ++id)
    if (Group* group = group_array.get(id)) {
      const float target = id == 1 ? scenario->player_cash : scenario->ai_cash;
      group->add_to_balance(ACCOUNT_CASH, target - group->cash());
    }
  if (Zoo* zoo = zoo_array.get(1)) place_player_character(*zoo);
  app.set_speed(scenario->game_speed, scenario->game_speed >= 4);
  set_step_name("");
  auto_save_pending = 1;
  if (number >= 1 && number <= 5) {
    tutorial_state.start(static_cast<std::uint8_t>(number));
    tutorial_panel.show();
  }
  if (tips_res.count() > 0) tips_res.collect_due_tips(pending_tips);
  return true;
}

void Game::help_create_groups(float player_cash, float rival_cash) {
  StepScope step("Game::help_create_groups()");
  for (const float cash : {player_cash, rival_cash}) group_array.create_group(cash);
}

Zoo* Game::help_create_zoo(const char* name, std::int16_t width, std::int16_t height, bool keep_units,
                           const char* firm_name) {
  StepScope step("Game::help_create_zoo()");
  Zoo* zoo = nullptr;
  if (name && name[0]) {
    const ZooFile* file = zoo_file_array.find(name);
    if (!file) return nullptr;
    zoo = zoo_array.add_zoo(file, file->group, file->width, file->height, keep_units);
  } else {
    zoo = zoo_array.add_zoo(nullptr, 1, width, height, keep_units);
  }
  Firm* firm = zoo ? zoo->firm() : nullptr;
  if (firm && firm_name) firm->set_name(firm_name);
  if (firm) post_message(NEW_ZOO_MESSAGE, 0, {firm->name()});
  return zoo;
}

// The save is checked before anything of the running game changes: its
// header and its decoded body (GameFile::prepare_load). The body is then
// read in full into the emptied world, the running one kept meanwhile as a
// rescue body; a body refused part-way gives the running game back from it.
// A game that cannot be kept so is not ended: the load is refused first.
// From the main menu (open, or just closed by the load screen) a refusal
// opens the menu again. The menu gives the player's display settings back
// before the saved world is built, so the loaded game runs under them.
bool Game::load_saved_game(GameFile* save) {
  if (!save || !save->prepare_load()) return refuse_load();
  const bool from_menu = main_menu.is_open() || menu_world;
  const std::int8_t mode = app.mode, previous_mode = app.previous_mode;
  const bool rescued = world_ready && !from_menu;
  if (rescued && !write_rescue_body()) {
    error_reporter.warning("%s", t_error.keyed_text("LOAD", 1));
    return false;
  }
  main_menu.hide();
  app.set_mode(0);
  end_game();
  zoo_view.close_panels(false, true);
  clear_career_profiles();
  if (save->load_prepared()) {
    delete_file(RESCUE_BODY);
    menu_world = 0;
    load_save_photos(save->path);
    if (tips_res.count() > 0) tips_res.collect_due_tips(pending_tips);
    world_ready = 1;
    return true;
  }
  // What the refused body made goes; the running game comes back, else the menu.
  world_ready = 1;
  end_game();
  clear_career_profiles();
  if (rescued && read_rescue_body()) {
    app.set_mode(mode);
    app.previous_mode = previous_mode;
    world_ready = 1;
    rebuild_all_planes();
  } else {
    open_main_menu(false);
  }
  delete_file(RESCUE_BODY);
  return refuse_load();
}

bool Game::refuse_load() {
  const char* message = game_file_array.message();
  error_reporter.warning("%s", message[0] ? message : t_error.text_9());
  return false;
}

bool Game::write_rescue_body() {
  File file;
  const bool ok =
      file.create(RESCUE_BODY, false, true, FileUse::quiet) && save_game_sections(file) && file.close();
  if (!ok) delete_file(RESCUE_BODY);
  return ok;
}

bool Game::read_rescue_body() {
  File file;
  return file.open_read(RESCUE_BODY, false, true, FileUse::quiet) && load_game_sections(file);
}

void Game::auto_save() {
  auto_save_pending = 0;
  // Paused and resumed, so that a fast run keeps the speed it returns to (a
  // fast run set again after the pause would begin from speed 0, and its end
  // pause the game); a game the player paused stays paused.
  const bool was_running = app.running != 0;
  if (was_running) app.pause();
  std::string description;
  if (const Scenario* scenario = kind == GAME_KIND_SCENARIO ? scenario_res.find_number(scenario_number) : nullptr)
    description = scenario->name;
  else if (Zoo* zoo = zoo_view.current_zoo(); zoo && zoo->firm())
    description = zoo->firm()->name();
  if (GameFile* entry = save_game_as(AUTO_SAVE_PATH, t_basic.text_56(description.c_str()), GameHeader::AUTO_SAVE)) {
    save_load_panel.clear_selection();
    save_load_panel.fill_list(entry->id);
  }
  if (was_running) app.resume();
}

std::int32_t Game::deadline_date() const { return dates.add_months(calendar.start_day, time_limit_months); }

void Game::check_scenario_won() {
  if (result != 0 || kind != GAME_KIND_SCENARIO || scenario_number == 0) return;
  // A decision: a tutorial's zoo is won only once its lesson has ended, so
  // the result forms never cover a page the player is still on.
  if (tutorial_state.running_tutorial() != 0) return;
  const Scenario* scenario = scenario_res.find_number(scenario_number);
  if (!scenario || !scenario->goals_met(true)) return;
  result = 1;
  player_profile.record_scenario_result(scenario_number);
  scenario_panel.show(ScenarioPanel::SPLASH);
}

void Game::check_time_limit() {
  if (result != 0) return;
  const std::int32_t deadline = deadline_date();
  if (deadline < 0 || calendar.date < deadline) return;
  result = -1;
  if (kind == GAME_KIND_SCENARIO && scenario_number != 0) {
    player_profile.add_scenario(scenario_number);
    scenario_panel.show(ScenarioPanel::SPLASH);
  }
}

float Game::score_to_stars(float score, std::uint8_t& half_star) {
  const auto halves = static_cast<std::int32_t>(score / 100.0f * 5.0f * 2.0f);
  const float stars = static_cast<float>(halves) / 2.0f;
  half_star = stars - std::trunc(stars) >= 0.5f ? 1 : 0;
  return stars;
}

// Every person model and every animal model in use is loaded with its
// animations before play, so nobody waits for a file when the first visitor
// walks in; the animal models nobody uses are let go. A model or file that
// something loaded still plays stays.
void Game::preload_models() {
  if (model_res.count() == 0) return;
  std::vector<bool> kept_models(static_cast<std::size_t>(model_res.count()) + 1, false);
  std::vector<bool> kept_files(static_cast<std::size_t>(animation_res.file_count()) + 1, false);
  auto keep = [&](std::int16_t number) {
    ModelEntry& entry = model_res[number];
    load_model_with_animations(entry);
    kept_models[static_cast<std::size_t>(number)] = true;
    for (const std::int16_t file : animation_files_of(entry))
      kept_files[static_cast<std::size_t>(file)] = true;
  };
  auto valid = [](std::int16_t number) { return number >= 1 && number <= model_res.count(); };
  for (int i = 1; i <= model_human_res.count(); ++i)
    if (const std::int16_t number = model_human_res.record(i).model_number; valid(number)) keep(number);
  const std::vector<bool> in_use = animal_models_in_use();
  for (int i = 1; i <= model_species_res.count(); ++i)
    if (const std::int16_t number = model_species_res.record(i).model_number; valid(number) && in_use[i])
      keep(number);
  for (int i = 1; i <= model_species_res.count(); ++i) {
    const std::int16_t number = model_species_res.record(i).model_number;
    if (!valid(number) || kept_models[static_cast<std::size_t>(number)]) continue;
    ModelEntry& entry = model_res[number];
    for (const std::int16_t file : animation_files_of(entry))
      if (!kept_files[static_cast<std::size_t>(file)]) animation_res.file_entry(file)->release();
    entry.unload();
  }
}

void Game::set_step_name(const char* text) {
  loading_steps().step(text);
}

void Game::add_start_species(std::int16_t subspecies) { start_species_.add(&subspecies); }

std::int16_t Game::start_species(int i) const {
  std::int16_t subspecies = 0;
  if (const void* p = start_species_.item(i)) std::memcpy(&subspecies, p, sizeof subspecies);
  return subspecies;
}

bool Game::is_start_species(std::int16_t subspecies) const {
  for (int i = start_species_count(); i >= 1; --i)
    if (start_species(i) == subspecies) return true;
  return false;
}

void Game::clear_start_species() { start_species_.clear(); }

void Game::rebuild_all_planes() {
  for (std::int32_t id = zoo_array.size(); id >= 1; --id)
    if (Zoo* zoo = zoo_array.get(id))
      while (zoo->rebuild_planes(0)) {
      }
}

// Phase 1 near the entrance on a road, phase 2 anywhere; up to 99,999
// attempts each. No free cell: the scenario runs without a player character.
void Game::place_player_character(Zoo& zoo) {
  if (human_res.count() < PLAYER_CHARACTER_TYPE || model_human_res.count() == 0) return;
  const std::int16_t size = std::max<std::int16_t>(1, human_res.record(PLAYER_CHARACTER_TYPE).footprint_size);
  HumanModelRecord* model =
      model_human_res.pick(PLAYER_CHARACTER_TYPE, player_profile.gender, 0, true, 1, 1);
  if (!model) return;
  const int level = player_profile.reputation_level();
  const Item* entrance = zoo.entrance();
  for (int phase = entrance ? 1 : 2; phase <= 2; ++phase) {
    for (int attempt = 0; attempt < 99999; ++attempt) {
      int x, y;
      if (phase == 1) {
        x = util.random_range(entrance->x1 - 4, entrance->x2 + 4);
        y = util.random_range(entrance->z1 - 4, entrance->z2 + 4);
      } else {
        x = util.random_range(0, zoo.width - size);
        y = util.random_range(0, zoo.height - size);
      }
      if (x < 0 || y < 0 || x + size > zoo.width || y + size > zoo.height) continue;
      if (!zoo.area_is_free(PLAYER_CHARACTER_TYPE, x, y, x + size - 1, y + size - 1, nullptr)) continue;
      const ZooCell* cell = zoo.cell(x, y);
      if (cell->has(CELL_OUTSIDE) || (phase == 1 && cell->road_piece_id() == 0)) continue;
      HumanLook look;
      look.model = model->number;
      look.variant1 = model->head_count() > 0
                          ? static_cast<std::int16_t>(std::clamp<int>(level, 1, model->head_count()))
                          : 0;
      look.variant2 = model->body_count() > 0
                          ? static_cast<std::int16_t>(std::clamp<int>(level, 1, model->body_count()))
                          : 0;
      zoo.add_staff(x, y, static_cast<std::uint8_t>(model->gender), PLAYER_CHARACTER_TYPE, &look);
      break;
    }
    if (zoo.player_character()) return;
  }
}

void Game::write_record(std::uint8_t* out) const {
  out[0] = kind;
  put_i16(out + 1, scenario_number);
  put_i16(out + 3, previous_scenario_number);
  out[5] = initialised;
  out[6] = resources_loaded;
  out[7] = layouts_loaded;
  out[8] = world_ready;
  out[9] = settings_loaded;
  put_i32(out + 10, time_limit_months);
  out[14] = static_cast<std::uint8_t>(result);
  out[15] = auto_save_pending;
  out[16] = loading;
  out[17] = 0;
}

void Game::read_record(const std::uint8_t* in) {
  kind = in[0];
  scenario_number = get_i16(in + 1);
  previous_scenario_number = get_i16(in + 3);
  initialised = in[5];
  resources_loaded = in[6];
  layouts_loaded = in[7];
  world_ready = in[8];
  settings_loaded = in[9];
  time_limit_months = get_i32(in + 10);
  result = static_cast<std::int8_t>(in[14]);
  auto_save_pending = in[15];
  loading = in[16];
  reserved = 0;
}
