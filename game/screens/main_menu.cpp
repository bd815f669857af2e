/*
 * Runs the start menu over a slowly turning zoo and swaps a set of option bytes while it is up.
 * Opening copies the player's bytes to saved_options, writes the menu's values and refreshes the
 * world; closing writes the copy back and refreshes what differs. The flag options_saved marks
 * that the copy is the one to return to. Input goes first to the load and options screens lying
 * over the menu, then to the buttons, whose index run_choice takes as a Choice.
 */
#include "game/screens/main_menu.h"

#include <initializer_list>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/animal_profile.h"
#include "game/flow/player_profile.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/kit/centred_part.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/character_creation_panel.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/setup/game_option_menu.h"
#include "game/screens/setup/save_load_panel.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/loading_screen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/flock.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

MainMenu main_menu;

namespace {

struct ButtonPictures {
  const char* up;
  const char* down;
  const char* over;
  const char* disabled;
};

// In the Choice order.
constexpr ButtonPictures PICTURES[MainMenu::BUTTON_COUNT] = {{"newU", "newD", "newO", "newDi"},
                                                             {"freeU", "freeD", "freeO", "freeDi"},
                                                             {"loadU", "loadD", "loadO", "loadDi"},
                                                             {"optionU", "optionD", "optionO", "optionDi"},
                                                             {"exitU", "exitD", "exitO", "exitDi"}};
constexpr std::int16_t BUTTON_X = 36, FIRST_BUTTON_Y = 136, BUTTON_STEP = 20;
constexpr std::int32_t ESCAPE = 27;
// Indexes into OPTION_OFFSETS, not offsets themselves: index 3 is offset 86 and index 7 is offset
// 90.
constexpr int GRASS = 0, FLOCKS = 1, REFLECTIONS = 3, SHADOWS = 7;

// The menu's origin and the legal notice's line in each screen layout.
struct MenuPlace {
  std::int16_t x, y, notice_y, logo_x, logo_y;
};
constexpr MenuPlace PLACES[2] = {{254, 298, 583, 152, 6}, {366, 466, 751, 264, 8}};

const MenuPlace& place() { return PLACES[screen_layout.mode() == 1 ? 1 : 0]; }

// What follows a change of option bytes: the parts of the world that show them.
void refresh_options(const std::uint8_t (&before)[MainMenu::OPTION_COUNT], bool water_always) {
  // Compares the old copy with the bytes as they are now, so callers write the new values before
  // calling refresh_options.
  const auto changed = [&before](int i) { return before[i] != option_byte(MainMenu::OPTION_OFFSETS[i]); };
  if (changed(GRASS)) dynamic_grass.set_enabled(config.grass_on);
  if (changed(FLOCKS))
    for (std::int32_t n = flock_array.size(); n >= 1; --n)
      if (Flock* flock = flock_array.get(n)) flock->set_mode(config.flocks_on);
  const bool water = water_always || changed(REFLECTIONS), shadows = changed(SHADOWS);
  // Zoos are numbered from 1, and a number may have no zoo behind it.
  for (std::int32_t n = zoo_array.size(); n >= 1; --n) {
    Zoo* zoo = zoo_array.get(n);
    if (!zoo) continue;
    if (water) {
      // Corners are inclusive, so 0 to width - 1 and 0 to height - 1 cover the whole map.
      zoo->update_water_zones(0, 0, zoo->width - 1, zoo->height - 1);
      zoo->build_water_planes(0, 0, zoo->width - 1, zoo->height - 1);
    }
    if (shadows) zoo->apply_shadow_setting();
  }
}

void read_options(std::uint8_t (&values)[MainMenu::OPTION_COUNT]) {
  for (int i = 0; i < MainMenu::OPTION_COUNT; ++i) values[i] = option_byte(MainMenu::OPTION_OFFSETS[i]);
}

}  // namespace

// Returns a reference, so the same function serves reading and writing. Offset 90, like a number
// without a case of its own, ends at the shadow level.
std::uint8_t& option_byte(int offset) {
  switch (offset) {
    case 81:
      return config.grass_on;
    case 82:
      return config.flocks_on;
    case 83:
      return config.show_particles;
    case 86:
      return config.reflection_quality;
    case 87:
      return config.show_kinds_53_54;
    case 88:
      return config.show_kind_52;
    case 89:
      return config.show_decor_cat1;
    default:
      return config.shadow_level;
  }
}

// Places the panel from the current screen layout and makes the five buttons. Button b must match
// Choice b in PICTURES, since run_choice gets the bare index. The tops go down by 20: "exit", b =
// 4, lies at y1 + 136 + 80 = y1 + 216.
int MainMenu::init_derived() {
  const MenuPlace& p = place();
  x1 = home_x = rest_x = p.x;
  y1 = home_y = rest_y = p.y;
  layout = &layout_mainmenu;
  for (int b = 0; b < BUTTON_COUNT; ++b) {
    const ButtonPictures& pics = PICTURES[b];
    buttons[b].create(static_cast<std::int16_t>(x1 + BUTTON_X),
                      static_cast<std::int16_t>(y1 + FIRST_BUTTON_Y + b * BUTTON_STEP), &layout_mainmenu,
                      pics.up, pics.down, pics.over, pics.disabled, 1, 0, 0, 1, 1);
  }
  notice_y = p.notice_y;
  return 1;
}

int MainMenu::deinit_derived() {
  for (Button& b : buttons) b.release();
  // Released while its values are in force, the menu still gives the player's bytes back. The
  // world is not refreshed here, unlike in hide().
  if (options_saved) {
    for (int i = 0; i < OPTION_COUNT; ++i) option_byte(OPTION_OFFSETS[i]) = saved_options[i];
    options_saved = 0;
  }
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  return 1;
}

// Saves first, then forces: the other order would store the menu's values as the player's.
void MainMenu::show() {
  bot_menu_bar.set_speed(1, 0);
  Panel::show();
  // Shown again while its values are in force (the menu opened anew over
  // itself): the saved copy still holds the player's values, keep it.
  if (!options_saved) read_options(saved_options);
  options_saved = 1;
  for (int i = 0; i < OPTION_COUNT; ++i)
    if (OPTION_OFFSETS[i] != 86) option_byte(OPTION_OFFSETS[i]) = FORCED_VALUES[i];
  // Offset 86 was left out of the loop above; the quality call takes its place. Water is rebuilt
  // whether or not that byte changed.
  config.set_quality(0);
  refresh_options(saved_options, true);
}

// Takes the bytes in force as the "before" copy, restores the player's and refreshes just the
// parts that differ. Without a saved copy it only hides the panel, so a second call does not touch
// the options.
void MainMenu::hide() {
  Panel::hide();
  if (!options_saved) return;
  std::uint8_t before[OPTION_COUNT];
  read_options(before);
  for (int i = 0; i < OPTION_COUNT; ++i) option_byte(OPTION_OFFSETS[i]) = saved_options[i];
  options_saved = 0;
  refresh_options(before, false);
}

// Starts from the view's present camera and changes focus, pitch and heading, leaving the other
// fields as they were. The turn follows elapsed time, not frames: 100 ms turn it by 100 / 20000 =
// 0.005 radians.
void MainMenu::process_derived() {
  if (!is_open() || !zoo_view.view) return;
  const Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  CameraState camera;
  zoo_view.view->get_camera_state(camera);
  // The tile count is halved as an integer, then scaled by 32 units a tile: a width of 101 gives
  // 50 * 32 = 1600.
  camera.focus.x = static_cast<float>(zoo->width / 2) * 32.0f;
  camera.focus.y = static_cast<float>(zoo->height / 2) * 32.0f;
  camera.pitch = PITCH;
  camera.heading -= static_cast<float>(app.frame_elapsed_ms) / TURN_MS_PER_RADIAN;
  // The heading only falls, so it is put back to the upper end once it passes the lower one and
  // stays bounded.
  if (camera.heading < -HEADING_WRAP) camera.heading = HEADING_WRAP;
  zoo_view.view->set_camera_state(camera);
}

int MainMenu::draw_derived() {
  // Loaded on the first draw: start-up runs without a device in the tests.
  if (!texture) texture = texture_manager.load("MAINMENU", TextureManager::LOAD_2D);
  const MenuPlace& p = place();
  view_2d.draw_part(x1, y1, "bg", layout_mainmenu);
  draw_part_centred_across(layout_mainmenu, "copyrigh", notice_y);
  view_2d.draw_part(p.logo_x, p.logo_y, "logo", layout_mainmenu);
  font_verdana12_bold_outline.draw_text_right(screen_layout.width() - 10, screen_layout.height() - 20,
                                              t_mainme.text_7());
  // Drawn last, so that the buttons lie on top of the background.
  for (Button& b : buttons) b.draw();
  return 1;
}

int MainMenu::process_input_derived(bool handled) {
  // The load and options screens lie over the menu: Escape closes them, and nothing else reaches it.
  for (Panel* over : {static_cast<Panel*>(&save_load_panel), static_cast<Panel*>(&game_option_menu)})
    if (over->is_open()) {
      if (input.current.kind != EVENT_KEY_PRESS || input.current.character != ESCAPE) return 0;
      over->hide();
      return 1;
    }
  // Tested after the screens above, so Escape closes them even when the input is already marked as
  // handled.
  if (handled) return 0;
  for (int b = 0; b < BUTTON_COUNT; ++b)
    if (buttons[b].process_input() > 0) {
      run_choice(b);
      return 1;
    }
  return 0;
}

// New and free game hide the menu before opening the next screen, which puts the player's options
// back first. Load and options leave it open underneath, which is why process_input_derived looks
// for those two screens.
void MainMenu::run_choice(int choice) {
  switch (choice) {
    case NEW_GAME:
      hide();
      animal_profile.clear();
      player_profile.release();
      character_creation_panel.reset_profile();
      scenario_panel.show(ScenarioPanel::CREATION);
      break;
    case FREE_GAME:
      hide();
      free_game_panel.show();
      break;
    case LOAD_GAME:
      save_load_panel.open(SaveLoadPanel::LOAD, LEAVE_NONE);  // the menu stays open under it
      break;
    case OPTIONS:
      game_option_menu.show();
      break;
    case EXIT:
      app.quit_requested = 1;
      loading_screen.set_phase(6);
      break;
    default:
      break;
  }
}
