#pragma once
// The draggable note windows the player pins beside the zoo view: an
// animal's preferences, the consultant's advice about an animal or a person,
// and the scenario's goals. Each shrinks to a small title tile and grows
// again, and stays where the player dropped it (inside the screen).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class Texture;
class Unit;

class NotePanel : public ScreenPanel {
 public:
  enum Kind : std::uint8_t { PREFERENCE = 0, CONSULTANT = 1, GOAL = 2 };
  static constexpr std::int16_t WIDTH = 209, HEIGHT = 322, GOAL_WIDTH = 565;
  static constexpr std::int16_t SHRUNK_WIDTH = 127, SHRUNK_HEIGHT = 40;
  static constexpr std::int32_t GOAL_ROWS = 5, GOAL_ROW_HEIGHT = 30;
  static constexpr std::int16_t HEADER = -1;  // a section header in the goal list

  // At (x, y), draggable, not returning home.
  int init_at(std::int16_t x, std::int16_t y, std::int16_t w) {
    return Panel::init(x, y, w, HEIGHT, 0, 1, 0, 1, 0, 0);
  }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void on_moved() override { layout_widgets(); }
  bool is_on_drag_area() override;

  // Pins the note of `kind` about unit `subject` (not used by the goal note),
  // enlarged; on an open note only the content changes.
  void show(std::uint8_t note_kind, std::int16_t subject_id);
  void hide() { Panel::hide(); }
  void enlarge();
  void shrink();
  // The scenario's goals, main goals first, each section under its header;
  // a collapsed section keeps only its header.
  void build_goal_list();
  void layout_widgets();

  // The preference note's window around the animal's preference page.
  void draw_preference_note();
  // The animal's preference page inside the note (preference_page.cpp).
  void draw_preference_page();
  void draw_liked_section(const char* category, std::int32_t& row, std::int32_t& index);
  std::int32_t count_liked_of_category(const char* category) const;
  void draw_consultant_note();
  void draw_goal_note();
  void draw_subject_header();
  // The icon part of an animal's header (layout ANIMALIN); "" without a model record.
  static std::string animal_icon_name(const char* model_name, bool baby_model, std::int16_t subspecies,
                                      char sex, bool baby);
  // The share of the scenario's time gone, 0..1; 0 when the deadline is the start.
  static float time_share(std::int32_t start, std::int32_t today, std::int32_t deadline);
  // The goal table's counts and current values: 1 (last month's closed
  // figures) while the month's report or the result screen is open, else 0;
  // the status column always tests the running figures.
  static std::uint8_t figures_mode();
  // The consultant note's scroll maximum over `total` lines.
  static std::int32_t consultant_scroll_maximum(std::int32_t total) { return total - 1 > 18 ? total - 18 : 0; }

  Button close_button, max_button, min_button;
  VScrollBar bar;
  std::uint8_t enlarged = 1;
  std::uint8_t kind = PREFERENCE;
  std::int16_t subject = 0;
  std::int16_t saved_width = 0, saved_height = 0;
  std::int16_t main_goal_count = 0, other_goal_count = 0;
  std::vector<std::int16_t> goal_list;  // goal indices from 0, HEADER for a section's header
  Button section_buttons[2];            // pressed: the section is collapsed
  Texture* extra_texture = nullptr;     // ANIMALIN for the preference note, REPOGOAL for the goals

 private:
  Unit* subject_unit() const;
  void draw_goal_times();
  void draw_goal_table();
  void draw_goal_row(std::int32_t row, std::int32_t v, bool last_month);
  std::int16_t section_of_header(std::int32_t v) const;
};

extern NotePanel note_preference_panel;
extern NotePanel note_consultant_panel;
extern NotePanel note_goal_panel;
