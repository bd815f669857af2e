/*
 * Runs a full-screen setup page that keeps the app paused while it is open and leaves it in one of
 * two ways. Set-up sizes the panel to the screen, places the Play button and fills the settings.
 * Input then leads either to play, which hands those settings to the game, or back to the main
 * menu. Both ways pass through hide, which lets the app run again. The picture is loaded by the
 * first draw and given back when the panel is torn down.
 */
#include "game/screens/free_game_panel.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/game_play_res.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/screens/main_menu.h"
#include "game/screens/setup/loading_screen.h"
#include "game/zoo/zoo_name_res.h"

FreeGamePanel free_game_panel;

namespace {

constexpr Color LABEL_YELLOW{232, 216, 78, 255};
constexpr std::int32_t LABEL_GAP = 6, LABEL_RIGHT_MARGIN = 32;
constexpr std::int32_t ESCAPE_KEY = 27;

// The button's place, the texture and the layout all follow this one test, so that they belong to
// the same picture.
bool large_screen() { return screen_layout.mode() == 1; }
InterfaceLayout& screen_interface() { return large_screen() ? layout_freeg1x7 : layout_freeg8x6; }

// A [FREEGAME] value; empty when the key is missing.
std::string free_game_value(const char* key) {
  return game_play_res.find("FREEGAME", key) ? game_play_res.text("FREEGAME", key) : std::string();
}

}  // namespace

// Codes from the settings are looked up and stored as numbers. A missing name record or key leaves
// the default of FreeGameSetup in that field.
FreeGameSetup FreeGamePanel::settings_after_start_up() {
  FreeGameSetup s;
  if (const ZooNameRecord* name = zoo_name_res.name(1)) s.zoo_name = name->name;
  s.funds = START_CASH;
  s.species_percent = START_SPECIES_PERCENT;
  const std::string entrance = free_game_value("ENTRANC1"), wall = free_game_value("WALL1");
  if (!entrance.empty()) s.entrance_type = static_cast<std::int16_t>(item_res.find(entrance.c_str()));
  // The wall's item type is its eight-cell segment.
  if (!wall.empty()) s.wall_type = static_cast<std::int16_t>(item_res.find((wall + "-8").c_str()));
  const std::string terrain = free_game_value("TERRA1");
  if (!terrain.empty())
    s.terrain = static_cast<std::uint8_t>(terrain_res.find_terrain_by_code(terrain.c_str()));
  s.map_size = 0;
  return s;
}

int FreeGamePanel::init_derived() {
  x1 = y1 = home_x = home_y = rest_x = rest_y = 0;
  width = static_cast<std::int16_t>(screen_layout.width());
  height = static_cast<std::int16_t>(screen_layout.height());
  // The far corner is inclusive: a width of 1024 gives x2 = 1023.
  x2 = static_cast<std::int16_t>(width - 1);
  y2 = static_cast<std::int16_t>(height - 1);
  layout = &screen_interface();
  if (large_screen())
    play_button.create_custom(849, 502, 895, 534, draw_free_game_nav_button, 1, 0, 0, 1, 1);
  else
    play_button.create_custom(629, 347, 675, 379, draw_free_game_nav_button, 1, 0, 0, 1, 1);
  play_button.set_tooltip("FreePlay");
  settings = settings_after_start_up();
  return 1;
}

int FreeGamePanel::deinit_derived() {
  play_button.release();
  // Clearing the pointer after the release makes the next draw load the picture again.
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  return 1;
}

void FreeGamePanel::show() {
  Panel::show();
  app.pause();  // the background zoo stands still
}

void FreeGamePanel::hide() {
  // A closed panel returns early, so the resume only answers the pause made by show.
  if (!is_open()) return;
  app.resume();
  Panel::hide();
}

void FreeGamePanel::play() {
  hide();
  loading_screen.set_phase(3);
  GameStartRequest request;
  request.kind = GAME_KIND_FREE;
  // The request holds a pointer to the panel's own settings, not a copy, so they must stay in
  // place while the game starts.
  request.free_game = &settings;
  game.start_game(request);
  // The game starts inside the running frame loop, which does not start
  // again to complete the screen.
  loading_screen.begin();
}

// Back to the menu over the background zoo, which runs again.
void FreeGamePanel::return_to_menu() {
  hide();
  main_menu.show();
}

int FreeGamePanel::process_input_derived(bool handled) {
  // Returns 1 only when the input was used here. Escape is tested before the button, so it wins if
  // both come in one frame.
  if (!is_open() || handled) return 0;
  if (input.current.kind == EVENT_KEY_PRESS && input.current.character == ESCAPE_KEY) {
    return_to_menu();
    return 1;
  }
  if (play_button.process_input() <= 0) return 0;
  play();
  return 1;
}

int FreeGamePanel::draw_derived() {
  if (!texture)
    texture = texture_manager.load(large_screen() ? "FreeG1x7" : "FreeG8x6", TextureManager::LOAD_2D);
  play_button.draw();
  return 1;
}

// Pressed comes before disabled, and disabled before mouse-over: a pressed button shows "NT_D"
// even under the mouse, an idle one "NT_U".
int draw_free_game_nav_button(Button& button) {
  const char* suffix = button.pressed                                                    ? "D"
                       : !button.enabled                                                 ? "Di"
                       : input.mouse_in_rect(button.x1, button.y1, button.x2, button.y2) ? "O"
                                                                                         : "U";
  const std::string picture = std::string("NT_") + suffix;
  view_2d.draw_part(button.x1, button.y1, picture.c_str(), screen_interface());
  // The label starts 6 pixels right of the button: with x2 = 895 it begins at 901.
  font_verdana12_bold_outline.draw_text_box(button.x2 + LABEL_GAP, button.y1,
                                            screen_layout.width() - LABEL_RIGHT_MARGIN,
                                            screen_layout.height() - 1, t_freeg.text_14(), LABEL_YELLOW);
  return 1;
}
