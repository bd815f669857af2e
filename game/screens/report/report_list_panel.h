#pragma once
// The report's list tab: three pages about the living things of the game.
// Page 1 lists the star animals of the report's zoo (reputation 100) with
// the ranks of the chosen one, page 2 ranks the zoo's animals by one of six
// criteria, page 3 counts what the visitors and the animals are thinking and
// who. Pages 1 and 2 show the chosen animal in a box with its species, its
// sex and a small 3-D preview of it walking. The lists are rebuilt from the
// game every tick while shown; the tab changes nothing of the game.
//
// report_list_panel.cpp: the tab, its page buttons, the per-tick rules, the
// chosen animal's box and the criteria; report_list_preview.cpp: the
// preview; report_list_stars.cpp, report_list_ranking.cpp and
// report_list_thoughts.cpp: the three pages.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class DynArray;
class GameObject;
class Unit;
class UnitAnimal;
class Zoo;

using RowButtons = std::vector<std::unique_ptr<Button>>;

// One side of the thought page: its widgets and lists.
struct ThoughtSide {
  static constexpr int TYPE_ROWS = 4, UNIT_ROWS = 8;
  std::array<Button, TYPE_ROWS> type_rows;
  Button back_button;
  std::array<Button, UNIT_ROWS> cameras;
  VScrollBar type_bar, unit_bar;
  std::vector<std::int16_t> types;  // the thought types listed
  std::vector<std::int16_t> units;  // unit ids having the chosen type
};

class ReportListPanel : public ScreenPanel {
 public:
  enum : std::int16_t { PAGE_STARS = 1, PAGE_RANKING = 2, PAGE_THOUGHTS = 3 };
  // The ranking criteria, 0..5.
  enum : std::int8_t { HAPPINESS, STRENGTH, FIERCENESS, REPUTATION, ACTIVENESS, PLAYFULNESS, CRITERION_COUNT };
  enum : int { VISITOR_SIDE = 0, ANIMAL_SIDE = 1 };
  static constexpr float RANKED_FROM = 50.0f, STAR_REPUTATION = 100.0f;
  static constexpr std::int16_t MOST_RANKS = 20;
  static constexpr int THOUGHT_TYPES = 17, SEVERITIES = 3;
  // The preview's rectangle in the tab and its camera.
  static constexpr std::int16_t PREVIEW_X1 = 409, PREVIEW_Y1 = 110, PREVIEW_X2 = 574, PREVIEW_Y2 = 208;
  static constexpr float PREVIEW_HEADING = 23.0f, PREVIEW_DISTANCE = 160.0f;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on the page and selection of the last time (thought sides back on
  // their lists); an open tab stays as it is.
  void show();
  // Closes the tab, its preview and the criterion list.
  void hide();
  void load_texture();
  void release_other_page_buttons(const Button& kept);

  // --- the chosen animal's box and preview (report_list_preview.cpp) ---
  void update_preview();
  void render_preview();
  void reset_preview_scene();
  void clear_preview();
  void draw_animal_box_frames();
  void draw_animal_box_texts();
  // The unit preview_unit when it is an animal; null otherwise.
  UnitAnimal* previewed_animal() const;

  // The drop-down list over every panel; nothing while the tab is closed.
  void draw_overlays();

  // --- ranking criteria ---
  // The animal's value in criterion c (0..5); 0 for another number.
  static float criterion_value(UnitAnimal& animal, int c);
  // Larger value in `criterion` first, then display names without regard
  // to case; -1, 0 or 1. Units that are no animals sort last.
  int compare_animals_by_criterion(std::int16_t a, std::int16_t b) const;
  void make_rows(RowButtons& rows, std::vector<std::int16_t>& ids, const char* stem, std::int16_t x, std::int16_t y,
                 std::int16_t selected);
  static void free_rows(RowButtons& rows);
  // The zoo of the firm the report names; null for none.
  Zoo* report_zoo() const;

  // --- page 1, star animals (report_list_stars.cpp) ---
  void build_star_list();
  void draw_star_page();
  void draw_star_rows();
  void draw_rank_box();
  bool process_star_page_input();
  void free_star_list();
  // The animal's rank 1..20 in criterion c among the report's zoo's animals; -1 below 50 or past 20.
  std::int16_t animal_rank(std::int16_t unit_id, std::uint8_t c) const;
  // The ordinal's suffix number: the rank's last digit, 4 for 10 to 19.
  static std::int16_t rank_suffix(std::int16_t rank);

  // --- page 2, animal ranking (report_list_ranking.cpp) ---
  void build_ranking_list();
  void draw_ranking_page();
  void draw_ranking_rows();
  bool ranking_has_entries() const;
  void draw_criterion_list();
  bool process_criterion_list_input();
  bool process_ranking_page_input();
  void free_ranking_list();
  // The criterion of drop-down line k (0..4): the criteria past the current one.
  std::int8_t criterion_of_line(int k) const;
  void step_criterion(int step);

  // --- page 3, thought balloons (report_list_thoughts.cpp) ---
  void build_thought_types();
  void count_thoughts();
  void draw_thought_page();
  void draw_thought_types(int side);
  void draw_thought_units(int side);
  bool process_thought_page_input();
  void set_visitor_thought(std::int16_t type);
  void set_animal_thought(std::int16_t type);
  std::int16_t chosen_thought(int side) const { return side == VISITOR_SIDE ? visitor_thought : animal_thought; }
  // How strongly the unit feels the thought, 0..1.
  static float thought_intensity(bool animal_side, Unit& unit, std::int16_t type);
  // The help topic of a thought type; null for a type without one.
  static const char* thought_tooltip_key(std::int16_t type);
  // The type an animal's hunger counts under when the animal side asks for
  // `asked`: 1 meat, 2 greens, 3 ants; 0 when it counts under none.
  static std::int16_t diet_split(UnitAnimal& animal, std::int16_t asked);
  static int compare_units_by_name(std::int16_t a, std::int16_t b);

  Button star_page_button, ranking_page_button, thought_page_button;
  Button previous_criterion_button, next_criterion_button;
  VScrollBar star_bar, rank_box_bar, ranking_bar;
  std::array<ThoughtSide, 2> thought_sides;

  std::int16_t page = PAGE_STARS;  // kept while closed
  std::int16_t star_row = 0;       // 1-based, 0 none
  std::int16_t ranking_row = 0;
  std::int16_t preview_unit = 0;
  std::int8_t criterion = HAPPINESS;  // kept while closed
  std::uint8_t criterion_list_open = 0;
  RowButtons star_rows, ranking_rows;  // each button's id is its animal's unit id
  std::int16_t visitor_thought = 0, animal_thought = 0;  // 0: the side shows its list
  std::uint8_t thought_types_pending[2] = {1, 1};
  std::int16_t thought_counts[THOUGHT_TYPES][SEVERITIES] = {};  // type 1..17, severity 0 white .. 2 red

  PanelPreview preview;  // preview_scene and preview_view
  CameraState preview_camera;
  GameObject* preview_object = nullptr;

 private:
  void create_widgets();
  void place_widgets();
  void draw_page_title(int text);
  bool keep_selected_row(const RowButtons& rows, std::int16_t row);
  void keep_star_selection();
  void keep_ranking_selection();
  bool page_button_input();
  int count_side_type(int side, int cycle) const;
  void reset_counts(int side, std::int16_t type);
  void count_unit(Unit& unit, std::int16_t tv, std::int16_t ta, DynArray& list);
  void finish_unit_list(int side);
  void draw_thought_bars(int o, std::int32_t y0, std::int16_t type);
};

// Which visible type row of each side the thought page recounts this tick (0..2).
extern std::uint8_t thought_row_cycle;

extern ReportListPanel report_list_panel;
