#pragma once
// The free-game setup over the paused background zoo, in two pages. Page 1:
// the zoo's name (typed or one of the suggested names), the map size, the
// starting cash and the share of subspecies available at once. Page 2: the
// entrance, the wall and either a terrain for a generated map or a special
// map won in the career, beside a small live 3-D scene of the entrance, its
// walls and the chosen ground. Play hands the choices to the game flow.
#include <cstdint>

#include "engine/render/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/text_field.h"
#include "game/flow/game.h"
#include "game/screens/screen_panel.h"

class GameObject;
class InterfaceLayout;
struct ItemType;
class Sector;
class Texture;
class View3D;

class FreeGamePanel : public ScreenPanel {
 public:
  // Destroyed while set up, it releases its own parts (the preview's view) first.
  ~FreeGamePanel() override { deinit(); }

  static constexpr std::int32_t START_CASH = 50000;
  static constexpr std::int32_t CASH_STEP = 10000;
  static constexpr std::int32_t MAX_CASH = 1000000;
  static constexpr std::int16_t START_SPECIES_PERCENT = 50;
  static constexpr std::int16_t MIN_SPECIES_PERCENT = 10, MAX_SPECIES_PERCENT = 100;
  static constexpr int NAME_FIELD_LENGTH = 65;
  // The firm keeps at most this many bytes of the name.
  static constexpr std::size_t FIRM_NAME_BYTES = 64;
  static constexpr std::uint8_t MAP_SIZES = 4;
  static constexpr int ENTRANCES = 4, WALLS = 4, TERRAINS = 15, SPECIAL_MAPS = 9;
  static constexpr int LIST_COLUMNS = 3, LIST_ROWS = 3;
  static constexpr int MAX_WALL_OBJECTS = 12;
  static constexpr std::uint8_t PREVIEW_SHADOW_LEVEL = 3;
  // Nav button ids.
  static constexpr std::int32_t MAIN_ID = 1, NEXT_ID = 2, BACK_ID = 3, PLAY_ID = 4;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  void show();
  void hide();
  // Main (or Escape on page 1): the main menu again.
  void return_to_menu();
  // Play: the free game starts with the choices, behind the loading screen.
  void play();
  // "LEVEL0" and the number into map_name (two digits replace the final 0).
  void set_special_map(std::int16_t number);
  // Every unlocked name of the player's record naming a special map unlocks its row.
  void refresh_unlocked_maps();
  // The first and last terrain choice the list shows at its scroll value.
  void visible_terrain_range(int& first, int& last) const;

  // Previews (free_game_preview.cpp).
  void render_preview();
  void draw_special_map_picture();
  void create_preview_view();
  void build_preview_scene();
  void clear_preview();
  void update_entrance_preview();
  void release_entrance_preview();
  void update_wall_preview();
  void release_wall_preview();
  GameObject* add_preview_object(ItemType& type);
  void update_terrain_preview();

  // The choices after start-up: the first suggested name and the first
  // entrance, wall and terrain of [FREEGAME].
  static FreeGameSetup settings_after_start_up();
  // "S00" with the map number over its last digits, "_800" on the small screen.
  static void special_picture_name(std::int16_t number, bool small_screen, char (&out)[12]);
  // The item types of entrance choice n and wall choice n (1 to 4), as the
  // settings' [FREEGAME] section names them; 0 for none. A wall's type is
  // its eight-cell segment.
  static std::int16_t entrance_choice_type(int n);
  static std::int16_t wall_choice_type(int n);

  FreeGameSetup settings;
  TextField name_field;
  Button previous_name_button, next_name_button;
  std::int16_t suggested_name_index = 1;
  Button previous_size_button, next_size_button;
  Button increase_cash_button, decrease_cash_button;
  HScrollBar start_species_slider;
  Button main_button, next_button;
  Button entrance_choices[ENTRANCES];
  Button previous_entrance_button, next_entrance_button;
  Button wall_choices[WALLS];
  Button previous_wall_button, next_wall_button;
  Button terrain_choices[TERRAINS];
  Button special_map_choices[SPECIAL_MAPS];
  Button normal_tab_button, special_tab_button;
  VScrollBar terrain_list_bar;
  Button back_button, play_button;
  std::uint8_t saved_render_setting = 0;
  // The preview.
  Scene preview_scene;
  Sector* preview_sector = nullptr;
  View3D* preview_view = nullptr;
  GameObject* entrance_object = nullptr;
  GameObject* entrance_pieces[4] = {};
  GameObject* wall_objects[MAX_WALL_OBJECTS] = {};
  std::uint8_t wall_object_count = 0;
  std::uint8_t special_tab = 0;
  std::int16_t selected_special = 0;
  std::int16_t special_unlock_scenario[SPECIAL_MAPS] = {};
  std::int16_t special_map_number[SPECIAL_MAPS] = {};
  std::uint8_t special_unlocked[SPECIAL_MAPS] = {};
  char map_name[8] = {};
  Texture* background_texture = nullptr;
  std::uint8_t current_page = 1;

 private:
  void create_page_one_widgets();
  void create_page_two_widgets();
  void create_choices();
  int process_page_one();
  int process_page_two();
  bool step_name(int result, int direction);
  bool step_cash(int result, int direction);
  void choose_entrance(int k);
  void choose_wall(int k);
  void choose_normal_tab();
  void choose_special_tab();
  bool process_landscape_lists();
  void release_widgets();
};

extern FreeGamePanel free_game_panel;

// The screen's layout for the current display mode.
InterfaceLayout& free_game_layout();
// Main, Next, Back and Play: the picture of the screen's layout and the label beside it.
int draw_free_game_nav_button(Button& button);
// A terrain choice: the terrain's thumbnail stretched over the button.
int draw_terrain_choice(Button& button);
// A special map: its picture, locked ones under the lock.
int draw_special_map_choice(Button& button);
// The start-species slider: a bar filled to the thumb, the ball and the range.
bool draw_start_species_slider(HScrollBar& bar);
