#pragma once
// The developer menu of the zoo view: a menu holder, three spare buttons and
// the free-building flag, and the prompts through which the developer
// commands ask for a line of text or a choice and report what they did. No
// menu is built and the prompts stay inert: the text prompt answers
// "cancelled", the choice prompt the first name, and the reports show
// nothing. Nothing sets the free-building flag, so the item table's limits on
// moving and removing and the zoo's outside-the-zoo refusals always apply.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/popup_menu.h"

class Zoo;

// Answers the menu's prompts in place of the developer. Nothing in the game
// sets one; tests do, to answer the developer commands' questions.
class ZooEditAnswerer {
 public:
  virtual ~ZooEditAnswerer() = default;
  virtual char* ask_text(char* buffer, std::int32_t size, const char* prompt) = 0;
  virtual std::int32_t ask_choice(const char* title, const char* const* names) = 0;
  virtual void show_message(const char* text) = 0;
};

class ZooEditMenu : public PopupMenuHolder {
 public:
  // Start-up and shut-down: nothing to do.
  void init() {}
  void release() {}

  // Offers the buffer's content and returns the buffer with the answer, or
  // null when cancelled: always null.
  char* ask_text(char* buffer, std::int32_t size, const char* prompt);
  // The 0-based index of the chosen name of a null-terminated list: always 0.
  std::int32_t ask_choice(const char* title, const char* const* names);
  // A one-line report: shows nothing.
  void show_message(const char* text);
  // The data of a cage: shows nothing.
  void show_cage_info(Zoo* zoo, std::int32_t cage_id);

  // Null: the inert prompts.
  void set_answerer(ZooEditAnswerer* a) { answerer = a; }

  // --- the developer commands (zoo_edit_commands*.cpp), each an entry's on-select routine ---
  static void new_zoo(PopupMenu& entry);
  static void load_zoo_file(PopupMenu& entry);
  static void save_zoo_file(PopupMenu& entry);
  static void toggle_actor_display(PopupMenu& entry);
  static void toggle_config_option(PopupMenu& entry);
  static void set_cash(PopupMenu& entry);
  static void enter_mode(PopupMenu& entry);
  static void choose_model(PopupMenu& entry);
  static void set_snap_size(PopupMenu& entry);
  static void choose_entrance(PopupMenu& entry);
  static void remove_entrance(PopupMenu& entry);
  static void choose_wall(PopupMenu& entry);
  static void recal_outside_area(PopupMenu& entry);
  static void enter_cell_area_flag(PopupMenu& entry);
  static void enter_set_occupancy(PopupMenu& entry);
  static void enter_corner_mark(PopupMenu& entry);
  static void paint_all_terrain(PopupMenu& entry);
  static void set_marked_height(PopupMenu& entry);
  static void choose_base_terrain(PopupMenu& entry);
  static void clear_base_terrain(PopupMenu& entry);
  static void train_mode_on(PopupMenu& entry);
  static void train_mode_off(PopupMenu& entry);
  static void next_camera_mode(PopupMenu& entry);
  static void toggle_roller_coaster(PopupMenu& entry);
  static void toggle_dev_switch(PopupMenu& entry);
  static void add_all_items(PopupMenu& entry);
  static void add_all_humans(PopupMenu& entry);
  static void add_all_animals(PopupMenu& entry);
  static void set_visitor_value(PopupMenu& entry);
  static void set_animal_need(PopupMenu& entry);
  static void custom_animal_happiness(PopupMenu& entry);
  static void custom_animal_rating(PopupMenu& entry);
  static void custom_varieties_rating(PopupMenu& entry);
  static void custom_facility_varieties(PopupMenu& entry);
  static void custom_facility_decoration(PopupMenu& entry);
  static void custom_hygiene(PopupMenu& entry);
  static void custom_admission_fee(PopupMenu& entry);
  static void custom_visitor_satisfaction(PopupMenu& entry);
  static void custom_visitor_criticism(PopupMenu& entry);
  static void toggle_debug_research(PopupMenu& entry);
  static void toggle_process_morale(PopupMenu& entry);
  static void set_staff_morale(PopupMenu& entry);
  static void toggle_target_visitors(PopupMenu& entry);
  static void toggle_immortal_animals(PopupMenu& entry);
  static void dump_animal_report(PopupMenu& entry);
  static void turn_kind65_items(PopupMenu& entry);
  static void choose_target_texture(PopupMenu& entry);
  static void toggle_grid_switch(PopupMenu& entry);

  // While set, the item table's player limits and some of the zoo's refusals do not apply.
  std::uint8_t free_building = 0;
  // Constructed and destroyed with the menu; never created, drawn or read.
  Button spare_buttons[3];

 private:
  ZooEditAnswerer* answerer = nullptr;
};

extern ZooEditMenu zoo_edit_menu;
