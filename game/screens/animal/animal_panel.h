#pragma once
// The information panel of the viewed zoo's animals, at the left edge: a
// list view of every animal, sorted by a key the player chooses, and an
// animal view of one animal with its name, a turning 3-D preview, its pages
// of values and the actions on it (theatre, profile, removal, renaming,
// following, the consultant and the distribution map). It owns the
// consultant window, the fact sheet and the theatre list as member windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/animal/adoption_distribution_panel.h"
#include "game/screens/animal/animal_theatre_panel.h"
#include "game/screens/animal/consult_window.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class GameObject;
class Item;
class UnitAnimal;
class Zoo;
struct PageRows;

enum AnimalPanelView : std::uint8_t { ANIMAL_LIST_VIEW = 0, ANIMAL_VIEW = 1 };

// The list's orders: by name, by subspecies, males first, by place in the zoo.
enum AnimalSortKey : std::int16_t { SORT_BY_NAME = 0, SORT_BY_SUBSPECIES = 1, SORT_BY_SEX = 2, SORT_BY_PLACE = 3 };

// One row of the list view: its button and the animal's 1-based place in the
// zoo's animal list.
struct AnimalRow {
  Button button;
  std::int16_t position = 0;
};

class AnimalPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 274, HEIGHT_800 = 534, HEIGHT_1024 = 673;
  static constexpr std::int32_t POWER_BARS = 16;
  static constexpr std::int32_t ROW_HEIGHT = 37, ROWS_800 = 10, ROWS_1024 = 14;
  static constexpr float PREVIEW_HEADING = 23.0f, PREVIEW_DISTANCE = 120.0f;
  // The one-animal view's 3-D preview, from the panel's corner (inclusive).
  static constexpr std::int16_t PREVIEW_X1 = 41, PREVIEW_Y1 = 121, PREVIEW_X2 = 197, PREVIEW_Y2 = 220;
  static constexpr float FOLLOW_DISTANCE = 800.0f, FOLLOW_PITCH = 0.376f;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // --- opening, the preview and the zoo's calls (animal_panel.cpp, animal_panel_preview.cpp) ---
  void show(bool only_profile = false);
  void hide();
  void render_preview();
  // The frame picture "GFrame" over the preview, drawn after it where a
  // screen shows the panel over its own backdrop (the carry-over question).
  void draw_preview_frame();
  void refresh_preview();
  void release_preview();
  void after_animal_removed();
  // Some animal of any zoo, or a record of the animal profile, already shows the name (letter case aside).
  static bool is_name_used(const char* text);
  // The zoo added an animal, removed a unit, or a unit went into an item: the
  // list follows while the panel is open.
  void on_animal_added();
  void on_unit_removed(std::int16_t unit_id);
  void on_unit_entered_item(std::int16_t unit_id);

  // --- the list view (animal_panel_list.cpp) ---
  void rebuild_list();
  void draw_list_view();
  bool list_view_input();
  static int compare_animal_rows(const AnimalRow& a, const AnimalRow& b, std::int16_t key);
  static void on_inside_item_answer(std::uint8_t answer);
  // The icon part of the animal's row: the item it is in, else its model's icon.
  static std::string row_icon_name(UnitAnimal& animal);
  // "_" + the model name, shortened and marked by sex and age as the icons are named.
  static std::string model_icon_name(const char* model_name, char age_group, std::int16_t subspecies, char sex);
  // The item kind's icon and message text (T_ANIMAL); "_" and 0 for kinds without.
  struct InsideKind {
    const char* icon;
    std::int16_t text;
  };
  static InsideKind inside_kind(std::int16_t item_kind);
  std::int32_t shown_rows() const;

  // --- the animal view's actions (animal_panel_actions.cpp) ---
  bool process_animal_input();
  void step_animal(std::int8_t direction);
  std::int8_t theatre_availability() const;
  // The theatre button's disabled tooltip for an availability code.
  static const char* theatre_disabled_tooltip(std::int8_t code);
  void apply_scenario_limits();
  static void on_profile_answer(std::uint8_t answer);
  static void on_remove_answer(std::uint8_t answer);
  // The animal the view shows; null when the slot is free or holds no animal.
  UnitAnimal* shown_animal() const;
  // The animal by id and creation stamp, as the answers find it again.
  static UnitAnimal* animal_again(std::int16_t id, std::int32_t stamp);
  Zoo* current_zoo() const;

  void draw_animal_view();
  void draw_page_area();

  // --- the pages of the animal view (animal_pages.cpp, preference_page.cpp) ---
  void draw_property_page();
  void draw_attribute_page();
  // The bars' values for the page shown, capped at 100 and cut to whole numbers.
  void update_page_bars();
  // The health row's text (a row below its label); the rows it takes.
  std::int32_t draw_health_row(UnitAnimal& animal, const PageRows& rows, std::int32_t i, std::int32_t y);
  void draw_preference_page();
  void draw_liked_section(const char* category, std::int32_t& row, std::int32_t& index);
  std::int32_t count_liked_of_category(const char* category) const;
  // Visible rows of the property and attribute pages and of the preference page.
  std::int32_t page_rows() const { return large_screen() ? 12 : 8; }
  std::int32_t preference_rows() const { return large_screen() ? 22 : 13; }

  std::uint8_t view = ANIMAL_LIST_VIEW;
  std::uint8_t page = 0;
  std::int16_t current_animal = 0;
  std::int16_t list_position = 0;
  std::int16_t sort_key = SORT_BY_NAME;
  std::uint8_t sort_menu_open = 0;
  std::int16_t inside_item = 0;
  std::vector<std::unique_ptr<AnimalRow>> list_rows;
  Zoo* zoo_now = nullptr;
  Zoo* zoo_seen = nullptr;
  // Cleared when the shown animal goes back into a show from the map.
  std::uint8_t animal_shown = 0;

  Button close_button, list_button, previous_animal, next_animal, previous_sort, next_sort;
  Button consult_button, science_button, theatre_button, profile_button, remove_button;
  Button first_person_button, third_person_button, rename_button;
  Button page_buttons[3];
  Button note_button;
  VScrollBar list_bar, page_bar_a, page_bar_b;
  HScrollBar power_bars[POWER_BARS];

  ConsultWindow consult_window;
  AdoptionDistributionPanel distribution;
  AnimalTheatrePanel theatre;

  PanelPreview preview;
  GameObject* preview_object = nullptr;

  // The animal a question is about, by id and creation stamp.
  std::int16_t question_animal = 0;
  std::int32_t question_stamp = 0;

 private:
  bool large_screen() const;
  std::int16_t bottom() const { return static_cast<std::int16_t>(height - 1); }
  void create_buttons();
  void place_widgets();
  void set_list_view_states();
  void set_animal_view_states();
  void close_member_windows();
  void follow_nothing();
  void profile_action();
  void remove_action();
  void take_into_profile(UnitAnimal& animal);
  void select_row(const AnimalRow& row);
  void restripe();
};

extern AnimalPanel animal_panel;

