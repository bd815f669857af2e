/*
 * Runs the setup screen for a free game: it builds two pages of widgets, turns clicks on them into
 * fields of settings, and hands settings to the game when Play is clicked. init_derived creates
 * the widgets and the first settings and has to come before show, which builds the preview and
 * pauses the app; hide undoes both. Input goes to the handler of current_page, which stops at the
 * first widget that takes it. Entrance, wall and terrain buttons carry their type as id, and
 * choosing one copies that id into settings. A special map travels as a name in map_name and
 * settings.zoo_file, while process_derived blocks Play for a locked one.
 */
#include "game/screens/setup/free_game_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/game_play_res.h"
#include "game/data/terrain_res.h"
#include "game/flow/player_data.h"
#include "game/objects/item_res.h"
#include "game/screens/kit/scroll_skins.h"
#include "game/screens/kit/unlocked_map_number.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/free_game_places.h"
#include "game/screens/setup/loading_screen.h"
#include "game/zoo/zoo_name_res.h"

FreeGamePanel free_game_panel;

namespace {

constexpr Color FIELD_WHITE{255, 255, 255, 255};
constexpr std::int32_t ESCAPE_KEY = 27;
constexpr std::int16_t NAME_FIELD_INSET = 4;
// Parallel to SPECIAL_UNLOCK_SCENARIOS: the same index in both arrays describes one row of the
// special map list, so entries must be added, removed or moved in both together. Row 0, for
// example, is map 5 with scenario 6. The map numbers must stay distinct, because
// refresh_unlocked_maps stops at the first row that matches.
constexpr std::int16_t SPECIAL_MAP_NUMBERS[FreeGamePanel::SPECIAL_MAPS] = {5, 9, 11, 19, 12, 20, 15, 17, 10};
constexpr std::int16_t SPECIAL_UNLOCK_SCENARIOS[FreeGamePanel::SPECIAL_MAPS] = {6, 11, 10, 12, 14, 17, 19, 21, 10};
// The unlocked names carry a special map's number from this character on ("LEVEL05").

bool free_game_large_screen() { return screen_layout.mode() == 1; }
std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

// A [FREEGAME] value; empty when the key is missing.
std::string free_game_value(const char* key) {
  return game_play_res.find("FREEGAME", key) ? game_play_res.text("FREEGAME", key) : std::string();
}
// Fills the choice number into the key, so "WALL%d" with 2 reads WALL2. The buffer holds 15
// characters and the terminator; a longer key would be cut short and looked up under the wrong
// name.
std::string free_game_value(const char* format, int n) {
  char key[16];
  std::snprintf(key, sizeof key, format, n);
  return free_game_value(key);
}

// Type 0 stands for a missing key, and create_choices disables a terrain button whose id is 0.
std::int16_t terrain_choice_type(int n) {
  const std::string code = free_game_value("TERRA%d", n);
  return code.empty() ? 0 : terrain_res.find_terrain_by_code(code.c_str());
}

// At most `bytes` bytes of the text, never ending inside a character.
std::string cut_to_bytes(const char* text, std::size_t bytes) {
  std::size_t n = std::strlen(text);
  if (n <= bytes) return text;
  // text[n] is the first byte to be dropped. While it is a UTF-8 continuation byte (10xxxxxx) the
  // cut would split a character, so n moves back to that character's lead byte. With a limit of 64
  // and a two-byte character at 63 and 64, n drops to 63 and the whole character goes.
  n = bytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return std::string(text, n);
}

void create_step_button(Button& b, FreeGamePoint at, bool next, const char* tooltip) {
  if (next)
    b.create(at.x, at.y, &layout_common, "NextU", "NextD", "NextO", "NextDi", 1, 0, 0, 1, 1);
  else
    b.create(at.x, at.y, &layout_common, "PrevU", "PrevD", "PrevO", "PrevDi", 1, 0, 0, 1, 1);
  b.set_tooltip(tooltip);
}

void create_nav_button(Button& b, const FreeGameRect& r, std::int32_t id, const char* tooltip) {
  b.create_custom(r.x1, r.y1, r.x2, r.y2, draw_free_game_nav_button, 1, 0, 0, 1, 1);
  b.set_id(id);
  b.set_tooltip(tooltip);
}

// A picture choice of the layout, acting on press; disabled without an item type.
void create_picture_choice(Button& b, std::int16_t x, std::int16_t y, const char* picture, std::int16_t id) {
  b.create(x, y, &free_game_layout(), picture, picture, picture, picture, 0, 0, 0, id != 0, 1);
  // The id is the item type itself; choose_entrance and choose_wall later copy it from the button
  // into settings.
  b.set_id(id);
}

// The only pressed one of a group.
void press_only(Button* group, int count, int k) {
  for (int i = 0; i < count; ++i) group[i].set_pressed(i == k);
}
// Returns count, one past the end, when nothing is pressed; callers must test for it before using
// the result as an index.
int first_pressed(const Button* group, int count) {
  for (int i = 0; i < count; ++i)
    if (group[i].pressed) return i;
  return count;
}

// The next enabled choice from k in steps of `direction`, wrapping; -1 when none is.
int step_choice(const Button* group, int count, int k, int direction) {
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the sum from going negative, as % would then give a negative index: from
    // 0 backwards in a group of 4, (0 - 1 + 4) % 4 is 3. After count tries the search is back at
    // its start, so a lone enabled choice steps to itself.
    k = (k + direction + count) % count;
    if (group[k].enabled) return k;
  }
  return -1;
}

// The choice a previous or next button steps to (-1 when none is enabled);
// NO_STEP when neither was clicked.
constexpr int NO_STEP = -2;
// With nothing pressed, first_pressed gives count. Going back, that lands on the last choice, as
// (4 - 1 + 4) % 4 is 3. Going forward it would skip choice 0, so -1 replaces it and the search
// begins at 0.
int stepped_choice(Button& previous, Button& next, const Button* group, int count) {
  if (previous.process_input() != 0) return step_choice(group, count, first_pressed(group, count), -1);
  if (next.process_input() != 0) {
    const int k = first_pressed(group, count);
    return step_choice(group, count, k == count ? -1 : k, +1);
  }
  return NO_STEP;
}

// The first choice of the group a press takes, acting on press; -1 for none.
int pressed_choice(Button* group, int count) {
  // Buttons after the one that takes the press get no input in this call, so at most one choice is
  // reported.
  for (int i = 0; i < count; ++i)
    if (group[i].process_input(0, 0, -1, 0, 1) != 0) return i;
  return -1;
}

}  // namespace

std::int16_t FreeGamePanel::entrance_choice_type(int n) {
  const std::string name = free_game_value("ENTRANC%d", n);
  return name.empty() ? 0 : static_cast<std::int16_t>(item_res.find(name.c_str()));
}

std::int16_t FreeGamePanel::wall_choice_type(int n) {
  const std::string name = free_game_value("WALL%d", n);
  // The "-8" suffix selects the eight-cell segment, so the settings file names the wall without
  // it. The empty name is caught first, or "-8" alone would be looked up.
  return name.empty() ? 0 : static_cast<std::int16_t>(item_res.find((name + "-8").c_str()));
}

const FreeGamePlaces& free_game_places() { return FREE_GAME_PLACES[free_game_large_screen() ? 1 : 0]; }
InterfaceLayout& free_game_layout() { return free_game_large_screen() ? layout_freeg1x7 : layout_freeg8x6; }

// Works from the loaded resources alone and touches no widget. The types are those of choice 1,
// which matches the buttons that create_choices presses at index 0. Without a first suggested
// name, zoo_name keeps its default.
FreeGameSetup FreeGamePanel::settings_after_start_up() {
  FreeGameSetup s;
  if (const ZooNameRecord* name = zoo_name_res.name(1)) s.zoo_name = name->name;
  s.funds = START_CASH;
  s.species_percent = START_SPECIES_PERCENT;
  s.entrance_type = entrance_choice_type(1);
  s.wall_type = wall_choice_type(1);
  s.terrain = static_cast<std::uint8_t>(terrain_choice_type(1));
  s.map_size = 0;
  return s;
}

// The order matters: the sliders and buttons must exist before settings is completed, since
// species_percent is read back from the slider. suggested_name_index starts at 1 because the name
// field is created with name 1.
int FreeGamePanel::init_derived() {
  x1 = y1 = home_x = home_y = rest_x = rest_y = 0;
  width = static_cast<std::int16_t>(screen_layout.width());
  height = static_cast<std::int16_t>(screen_layout.height());
  // The far corner is inclusive, so a screen 1024 wide spans 0 to 1023.
  x2 = static_cast<std::int16_t>(width - 1);
  y2 = static_cast<std::int16_t>(height - 1);
  layout = &free_game_layout();
  const FreeGamePlaces& p = free_game_places();
  const ZooNameRecord* first_name = zoo_name_res.name(1);
  // The name is written inside its frame's rim.
  name_field.create_in_rect(static_cast<std::int16_t>(p.name_field.x1 + NAME_FIELD_INSET), p.name_field.y1,
                            static_cast<std::int16_t>(p.name_field.x2 - NAME_FIELD_INSET), p.name_field.y2,
                            first_name ? first_name->name : "", NAME_FIELD_LENGTH, &font_verdana_10_bold,
                            FIELD_WHITE, 1, 2, 0, TextField::ALIGN_LEFT | TextField::PLACE_CENTRE, 0);
  name_field.set_unscaled();
  create_page_one_widgets();
  create_page_two_widgets();
  create_choices();
  suggested_name_index = 1;
  settings = settings_after_start_up();
  // Taken from the slider rather than the constant, so the setting agrees with the value the
  // slider holds.
  settings.species_percent = static_cast<std::int16_t>(start_species_slider.value);
  std::memset(map_name, 0, sizeof map_name);
  current_page = 1;
  create_preview_view();
  return 1;
}

void FreeGamePanel::create_page_one_widgets() {
  const FreeGamePlaces& p = free_game_places();
  create_step_button(previous_name_button, p.previous_name, false, "FreePzNa");
  create_step_button(next_name_button, p.next_name, true, "FreeNzNa");
  create_step_button(previous_size_button, p.previous_size, false, "FreePZoS");
  create_step_button(next_size_button, p.next_size, true, "FreeNZoS");
  create_step_button(decrease_cash_button, p.decrease_cash, false, "FreeDCas");
  create_step_button(increase_cash_button, p.increase_cash, true, "FreeICas");
  start_species_slider.create_slider(p.slider.x1, p.slider.y1, p.slider.x2, p.slider.y2, 17,
                                     draw_start_species_slider, 0, 1, 1);
  start_species_slider.layout = &free_game_layout();
  start_species_slider.set_range(MIN_SPECIES_PERCENT, MAX_SPECIES_PERCENT, START_SPECIES_PERCENT);
  create_nav_button(main_button, p.main_nav, MAIN_ID, "FreeMain");
  create_nav_button(next_button, p.next_nav, NEXT_ID, "FreeNext");
}

void FreeGamePanel::create_page_two_widgets() {
  const FreeGamePlaces& p = free_game_places();
  create_step_button(previous_entrance_button, p.previous_entrance, false, "FreePent");
  create_step_button(next_entrance_button, p.next_entrance, true, "FreeNent");
  create_step_button(previous_wall_button, p.previous_wall, false, "FreePWal");
  create_step_button(next_wall_button, p.next_wall, true, "FreeNWal");
  InterfaceLayout* own = &free_game_layout();
  normal_tab_button.create(p.normal_tab.x, p.normal_tab.y, own, "TnormU", "TnormD", "TnormO", "TnormDi", 0, 1, 0, 1,
                           1);
  normal_tab_button.set_tooltip("FreeTNor");
  special_tab_button.create(p.special_tab.x, p.special_tab.y, own, "TspecU", "TspecD", "TspecO", "TspecDi", 0, 0, 0,
                            1, 1);
  special_tab_button.set_tooltip("FreeTSpe");
  terrain_list_bar.create_list(p.list_bar.x1, p.list_bar.y1, p.list_bar.x2, p.list_bar.y2, LIST_ROWS,
                               draw_vscroll_skin, 0, 1, 1);
  // The scroll value counts rows: 15 terrains in 3 columns give rows 0 to 4. visible_terrain_range
  // multiplies it by the column count to get the first choice.
  terrain_list_bar.set_range(0, TERRAINS / LIST_COLUMNS - 1, 0);
  terrain_list_bar.enable_wheel(1);
  terrain_list_bar.set_bounds(p.list_bounds.x1, p.list_bounds.y1, p.list_bounds.x2, p.list_bounds.y2);
  // Back and Play use the same rectangles as Main and Next on page one. They don't compete for
  // clicks because only the handler of the current page processes its own buttons.
  create_nav_button(back_button, p.main_nav, BACK_ID, "FreeBack");
  create_nav_button(play_button, p.next_nav, PLAY_ID, "FreePlay");
}

// Choices are counted from 0 here but from 1 in the settings keys, hence i + 1 in the lookups.
// Pictures run on across both groups: L0 to L3 for entrances, L4 to L7 for walls.
void FreeGamePanel::create_choices() {
  const FreeGamePlaces& p = free_game_places();
  char picture[8];
  for (int i = 0; i < ENTRANCES; ++i) {
    std::snprintf(picture, sizeof picture, "L%d", i);
    create_picture_choice(entrance_choices[i], p.choice_x[i], p.entrance_y, picture, entrance_choice_type(i + 1));
  }
  for (int i = 0; i < WALLS; ++i) {
    std::snprintf(picture, sizeof picture, "L%d", i + 4);
    create_picture_choice(wall_choices[i], p.choice_x[i], p.wall_y, picture, wall_choice_type(i + 1));
  }
  entrance_choices[0].set_pressed();
  wall_choices[0].set_pressed();
  for (int i = 0; i < TERRAINS; ++i) {
    const std::int16_t id = terrain_choice_type(i + 1);
    // Each button is created at the origin, so the rectangle gives only its size and not its place
    // in the list.
    terrain_choices[i].create_custom(0, 0, s16(p.choice_w - 1), s16(p.choice_h - 1), draw_terrain_choice, 0, 0, 0,
                                     id != 0, 1);
    terrain_choices[i].set_id(id);
  }
  terrain_choices[0].set_pressed();
  special_tab = 0;
  for (int m = 0; m < SPECIAL_MAPS; ++m) {
    special_map_number[m] = SPECIAL_MAP_NUMBERS[m];
    special_unlock_scenario[m] = SPECIAL_UNLOCK_SCENARIOS[m];
    // Rows start locked; refresh_unlocked_maps opens them when the special tab is chosen.
    special_unlocked[m] = 0;
    special_map_choices[m].create_custom(0, 0, s16(p.choice_w - 1), s16(p.choice_h - 1), draw_special_map_choice, 0,
                                         m == 0, 0, 1, 1);
    // Unlike the other choices, the id here is the row index and not a type or map number;
    // special_map_number translates it.
    special_map_choices[m].set_id(m);
  }
  selected_special = 0;
}

void FreeGamePanel::release_widgets() {
  name_field.release();
  for (Button* b : {&previous_name_button, &next_name_button, &previous_size_button, &next_size_button,
                    &increase_cash_button, &decrease_cash_button, &main_button, &next_button,
                    &previous_entrance_button, &next_entrance_button, &previous_wall_button, &next_wall_button,
                    &normal_tab_button, &special_tab_button, &back_button, &play_button})
    b->release();
  for (Button& b : entrance_choices) b.release();
  for (Button& b : wall_choices) b.release();
  for (Button& b : terrain_choices) b.release();
  for (Button& b : special_map_choices) b.release();
  start_species_slider.release();
  terrain_list_bar.release();
}

// Pointers are cleared once released, so a second call skips them, and so does the timed release
// in process_derived. The preview objects are released before preview_scene, and the view goes
// last.
int FreeGamePanel::deinit_derived() {
  if (background_texture) texture_manager.release(background_texture);
  background_texture = nullptr;
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  release_widgets();
  clear_preview();
  release_entrance_preview();
  release_wall_preview();
  preview_scene.release();
  if (preview_view) {
    preview_view->release();
    delete preview_view;
    preview_view = nullptr;
  }
  return 1;
}

void FreeGamePanel::show() {
  Panel::show();
  // The player's shadow level is saved before the preview's level replaces it, and hide puts it
  // back. Calls to show and hide must therefore pair up: a second show in a row would save the
  // preview's level as the player's.
  saved_render_setting = config.shadow_level;
  config.shadow_level = PREVIEW_SHADOW_LEVEL;
  build_preview_scene();
  // The entrance comes before the walls, which are placed from its footprint. Settings are not
  // reset here, so the previews show the choices made the last time the panel was open.
  update_entrance_preview();
  update_wall_preview();
  update_terrain_preview();
  app.pause();  // the background zoo stands still
  current_page = 1;
  special_tab = 0;
  normal_tab_button.enabled = special_tab_button.enabled = 1;
  normal_tab_button.set_pressed();
  special_tab_button.clear_pressed();
}

void FreeGamePanel::hide() {
  // Leaving early when closed keeps app.resume and the restored shadow level from being applied
  // without a matching show.
  if (!is_open()) return;
  release_entrance_preview();
  release_wall_preview();
  clear_preview();
  app.resume();
  config.shadow_level = saved_render_setting;
  // Gives up the keyboard focus, which would otherwise stay with a field that is no longer on
  // screen.
  if (focused_text_field == &name_field) name_field.unfocus();
  Panel::hide();
}

// hide comes first, so the shadow level is restored and the app resumed before the new game
// starts. The name is read from the field only now, which is how typed text gets into settings;
// stepping through suggestions changes just the field.
void FreeGamePanel::play() {
  hide();
  loading_screen.set_phase(3);
  settings.zoo_name = cut_to_bytes(name_field.get_text(), FIRM_NAME_BYTES);
  GameStartRequest request;
  request.kind = GAME_KIND_FREE;
  // The request points at the panel's own settings and holds no copy, so they must stay unchanged
  // while start_game reads them.
  request.free_game = &settings;
  game.start_game(request);
  // The game starts inside the running frame loop, which does not start
  // again to complete the screen.
  loading_screen.begin();
}

void FreeGamePanel::return_to_menu() {
  hide();
  main_menu.show();
}

// map_name holds 8 bytes: seven characters and the terminator that the memset leaves behind.
// Number 5 is written at index 6 and gives "LEVEL05"; 12 starts at index 5, over the 0, and gives
// "LEVEL12". The clamp keeps larger numbers from needing a third digit.
void FreeGamePanel::set_special_map(std::int16_t number) {
  std::memset(map_name, 0, sizeof map_name);
  std::memcpy(map_name, "LEVEL0", 6);
  // The special maps' numbers have one or two digits ("LEVEL07", "LEVEL12").
  const int n = std::clamp<int>(number, 0, 99);
  char* digit = map_name + (n < 10 ? 6 : 5);
  if (n >= 10) *digit++ = static_cast<char>('0' + n / 10);
  *digit = static_cast<char>('0' + n % 10);
}

void FreeGamePanel::special_picture_name(std::int16_t number, bool small_screen, char (&out)[12]) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%d", number);
  // At most the last two digits are used, laid right-aligned over the zeros of "S00": 5 gives
  // "S05", and 12 on the small screen gives "S12_800".
  const std::size_t n = std::min<std::size_t>(std::strlen(digits), 2);
  std::snprintf(out, sizeof out, "S00%s", small_screen ? "_800" : "");
  std::memcpy(out + 3 - n, digits + std::strlen(digits) - n, n);
}

// Only sets flags and never clears one, so calling it again is harmless. Names that yield 0 are no
// special map and are skipped.
void FreeGamePanel::refresh_unlocked_maps() {
  const std::vector<std::string>& names = player_data.names();
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const int n = unlocked_map_number(*it);
    if (n == 0) continue;
    for (int m = 0; m < SPECIAL_MAPS; ++m)
      if (special_map_number[m] == n) {
        special_unlocked[m] = 1;
        break;
      }
  }
}

void FreeGamePanel::visible_terrain_range(int& first, int& last) const {
  // At scroll value 1 the range is 3 to 11. At value 4 it starts at 12, and the minimum cuts the
  // end from 20 to 14, the last terrain. Both ends are inclusive.
  first = terrain_list_bar.value * LIST_COLUMNS;
  last = std::min(first + LIST_ROWS * LIST_COLUMNS - 1, TERRAINS - 1);
}

// --- input ---

int FreeGamePanel::process_input_derived(bool handled) {
  // Returning 0 reports the event as not taken, both when the panel is closed and when something
  // else has handled it.
  if (!is_open() || handled) return 0;
  return current_page == 1 ? process_page_one() : process_page_two();
}

// Suggested names are numbered from 1, so stepping back from 1 reaches 0 and wraps to count. The
// step starts from the last suggestion, whatever has been typed since, and replaces the typed
// text. With no names at all the click still counts as taken.
bool FreeGamePanel::step_name(int result, int direction) {
  if (result == 0) return false;
  const int count = zoo_name_res.count();
  if (count == 0) return true;
  suggested_name_index = s16(suggested_name_index + direction);
  if (suggested_name_index < 1) suggested_name_index = s16(count);
  if (suggested_name_index > count) suggested_name_index = 1;
  name_field.set_text(zoo_name_res.name(suggested_name_index)->name);
  return true;
}

// A button result of 2 or -2 jumps straight to the end of the range, 0 or 1000000; any other click
// moves by 10000. The clamp holds the sum at the limits, so a step up from 1000000 changes
// nothing.
bool FreeGamePanel::step_cash(int result, int direction) {
  if (result == 0) return false;
  if (result == 2 || result == -2)
    settings.funds = direction > 0 ? MAX_CASH : 0;
  else
    settings.funds = std::clamp(settings.funds + direction * CASH_STEP, 0, MAX_CASH);
  return true;
}

// Each call handles at most one widget. The name field comes first, so a key it takes, Escape
// included, goes no further; Escape leaves for the menu only when nothing above has taken the
// event.
int FreeGamePanel::process_page_one() {
  const bool escape = input.current.kind == EVENT_KEY_PRESS && input.current.character == ESCAPE_KEY;
  if (name_field.process_input(false) != 0) return 1;
  if (step_name(previous_name_button.process_input(), -1)) return 1;
  if (step_name(next_name_button.process_input(), +1)) return 1;
  if (previous_size_button.process_input(0, 0, -1, 0, 0, 1) != 0) {
    // Tested before subtracting, so the size wraps from 0 to 3 without ever going below zero.
    settings.map_size = settings.map_size == 0 ? MAP_SIZES - 1 : settings.map_size - 1;
    return 1;
  }
  if (next_size_button.process_input(0, 0, -1, 0, 0, 1) != 0) {
    settings.map_size = settings.map_size + 1 >= MAP_SIZES ? 0 : settings.map_size + 1;
    return 1;
  }
  if (step_cash(decrease_cash_button.process_input(0, 0, -1, 1, 0, 1), -1)) return 1;
  if (step_cash(increase_cash_button.process_input(0, 0, -1, 1, 0, 1), +1)) return 1;
  if (start_species_slider.process_input() != 0) {
    settings.species_percent = static_cast<std::int16_t>(start_species_slider.value);
    return 1;
  }
  if (next_button.process_input() != 0) {
    // Page two opens on the normal tab with no special map set, whatever was chosen on an earlier
    // visit. Clearing zoo_file matters most, as a name left there would go to the game with the
    // other settings.
    current_page = 2;
    if (focused_text_field == &name_field) name_field.unfocus();
    // A special map chosen before shows again only when its tab is chosen.
    std::memset(map_name, 0, sizeof map_name);
    settings.zoo_file.clear();
    special_tab = 0;
    normal_tab_button.set_pressed();
    special_tab_button.clear_pressed();
    return 1;
  }
  if (escape || main_button.process_input() != 0) {
    return_to_menu();
    return 1;
  }
  return 0;
}

// A negative k means that a step button found no enabled choice; the selection then stays as it
// is.
void FreeGamePanel::choose_entrance(int k) {
  if (k < 0) return;
  settings.entrance_type = static_cast<std::int16_t>(entrance_choices[k].id);
  press_only(entrance_choices, ENTRANCES, k);
  update_entrance_preview();
  // The walls stand from the entrance's footprint.
  update_wall_preview();
}

void FreeGamePanel::choose_wall(int k) {
  if (k < 0) return;
  settings.wall_type = static_cast<std::int16_t>(wall_choices[k].id);
  press_only(wall_choices, WALLS, k);
  update_wall_preview();
}

// Emptying zoo_file drops the special map from the settings. The row pressed in the special list
// is left alone, so choose_special_tab can bring the same map back.
void FreeGamePanel::choose_normal_tab() {
  std::memset(map_name, 0, sizeof map_name);
  settings.zoo_file.clear();
  special_tab = 0;
  normal_tab_button.set_pressed();
  special_tab_button.clear_pressed();
}

// Unlocks are refreshed first, so maps won since the last visit are open. The pressed row's map is
// then set even if it is locked; in that case process_derived keeps Play disabled.
void FreeGamePanel::choose_special_tab() {
  refresh_unlocked_maps();
  const int m = first_pressed(special_map_choices, SPECIAL_MAPS);
  if (m < SPECIAL_MAPS) {
    set_special_map(special_map_number[m]);
    settings.zoo_file = map_name;
  }
  special_tab = 1;
  special_tab_button.set_pressed();
  normal_tab_button.clear_pressed();
}

int FreeGamePanel::process_page_two() {
  const bool escape = input.current.kind == EVENT_KEY_PRESS && input.current.character == ESCAPE_KEY;
  if (play_button.process_input() != 0) {
    play();
    return 1;
  }
  // Escape goes back one page here, while on page one it leaves for the main menu.
  if (escape || back_button.process_input() != 0) {
    current_page = 1;
    return 1;
  }
  const int entrance = stepped_choice(previous_entrance_button, next_entrance_button, entrance_choices, ENTRANCES);
  // Only NO_STEP lets the event pass on. A result of -1 means a step button was clicked with
  // nothing enabled: choose_entrance ignores it, but the click is still used up.
  if (entrance != NO_STEP) {
    choose_entrance(entrance);
    return 1;
  }
  const int wall = stepped_choice(previous_wall_button, next_wall_button, wall_choices, WALLS);
  if (wall != NO_STEP) {
    choose_wall(wall);
    return 1;
  }
  if (normal_tab_button.process_input(0, 0, -1, 0, 1) != 0) {
    choose_normal_tab();
    return 1;
  }
  if (special_tab_button.process_input(0, 0, -1, 0, 1) != 0) {
    choose_special_tab();
    return 1;
  }
  if (terrain_list_bar.process_input() != 0) return 1;
  return process_landscape_lists() ? 1 : 0;
}

// Entrances and walls respond on both tabs; special_tab decides only whether special maps or
// terrains get the input after them.
bool FreeGamePanel::process_landscape_lists() {
  if (const int k = pressed_choice(entrance_choices, ENTRANCES); k >= 0) {
    choose_entrance(k);
    return true;
  }
  if (const int k = pressed_choice(wall_choices, WALLS); k >= 0) {
    choose_wall(k);
    return true;
  }
  if (special_tab) {
    const int m = pressed_choice(special_map_choices, SPECIAL_MAPS);
    if (m < 0) return false;
    press_only(special_map_choices, SPECIAL_MAPS, m);
    // Recorded for locked rows too, because process_derived looks at this row to decide whether
    // Play is enabled.
    selected_special = s16(m);
    // A locked map keeps the map chosen before; Play waits meanwhile.
    if (special_unlocked[m]) {
      set_special_map(special_map_number[m]);
      settings.zoo_file = map_name;
    }
    return true;
  }
  int first = 0, last = 0;
  visible_terrain_range(first, last);
  // Only the terrains in view get input. The result counts from the first visible one, so with
  // first at 3 a result of 2 means terrain choice 5.
  const int shown = pressed_choice(terrain_choices + first, last - first + 1);
  if (shown < 0) return false;
  // Covers the whole group and not just the visible part, so a choice that has been scrolled out
  // of view is released as well.
  press_only(terrain_choices, TERRAINS, first + shown);
  settings.terrain = static_cast<std::uint8_t>(terrain_choices[first + shown].id);
  update_terrain_preview();
  return true;
}

void FreeGamePanel::process_derived() {
  if (is_open()) {
    if (current_page == 2) {
      // Worked out again on each call while page two is open, so Play comes back as soon as the
      // normal tab or an unlocked map is chosen. The range check guards the array index.
      const bool locked = special_tab && selected_special >= 0 && selected_special < SPECIAL_MAPS &&
                          !special_unlocked[selected_special];
      play_button.enabled = locked ? 0 : 1;
    }
    return;
  }
  // The background outlives the closing of the panel by TEXTURE_KEEP_MS, so reopening within that
  // time finds it still loaded. A closed_time of 0 never triggers the release.
  if (background_texture && closed_time != 0 && app.real_time_ms - closed_time > TEXTURE_KEEP_MS) {
    texture_manager.release(background_texture);
    background_texture = nullptr;
  }
}
