#pragma once
// The staff panel on the left edge: every staff member of the current zoo in
// one list grouped by kind (the list view), or one member with a portrait, a
// header of facts, camera and management buttons and a page chosen by the
// page-cycle button (the person view). It owns the consultant window about
// the person shown. staff_panel.cpp: opening, closing, the tick, drawing and
// input; staff_list.cpp: the list view; staff_person_view.cpp: the person view.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera_state.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/data/human_res.h"
#include "game/screens/animal/consult_window.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/screen_panel.h"

class Item;
class UnitStaff;
class Zoo;

// One line of the list view: a member of the zoo's staff.
struct StaffListRow {
  Button button;
  std::int16_t list_pos = 0;   // 1-based place in the zoo's staff list
  std::int16_t member_id = 0;  // unit id
};

// One exhibit of the zoo on the exhibit page: the button that turns the
// camera to it, the toggle that assigns it to the keeper shown, and the
// exhibit's item (a kind-51 item standing for the exhibit).
struct ExhibitRow {
  Button camera_button;
  Button assign_button;
  std::int32_t item_id = 0;
};

// The rows of one staff kind, under a header line.
struct StaffListGroup {
  std::int16_t header_line = 0;  // -1 for an empty first group
  std::vector<std::unique_ptr<StaffListRow>> rows;
};

class StaffPanel : public ScreenPanel {
 public:
  enum View : std::uint8_t { LIST_VIEW = 0, PERSON_VIEW = 1 };
  enum Page : std::uint8_t { SKILLS = 0, SALARY = 1, RESEARCH = 2, WORK = 3, EXHIBITS = 4, PAGE_COUNT = 5 };
  static constexpr std::int16_t X = 4, Y = 25, WIDTH = 274, HEIGHT_800 = 534, HEIGHT_1024 = 673;
  static constexpr std::int16_t FIRST_KIND = 2, LAST_KIND = 11, GROUP_COUNT = 12;
  static constexpr std::int32_t LINE_HEIGHT = 20, LIST_TOP = 84;
  static constexpr std::int16_t PORTRAIT_X1 = 37, PORTRAIT_Y1 = 116, PORTRAIT_X2 = 112, PORTRAIT_Y2 = 216;
  static constexpr float FOLLOW_DISTANCE = 800.0f, FOLLOW_PITCH = 0.376f;
  static constexpr std::uint32_t ANIMALIN_KEEP_MS = 10000;
  static constexpr std::int16_t PLAYER_CHARACTER = PERSON_PLAYER, ZOO_KEEPER = PERSON_ZOO_KEEPER,
                                TOUR_GUIDE = PERSON_TOUR_GUIDE;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  void show();
  void hide();
  // The zoo view's select mode: the person view of this member, page 0.
  void show_person(UnitStaff& person);
  void render_preview();

  // --- the list view (staff_list.cpp) ---
  void rebuild_list();
  void draw_list();
  int list_input();
  // Row j (from 1) of group i; null outside the group.
  StaffListRow* list_row(int group, int j);
  // Lines the groups take (headers and rows).
  std::int32_t total_lines() const;
  // Rows of groups 2 to 11 together.
  std::int32_t listed_rows() const;
  // The gauge's cut: 10 pixels times the part missing to 100, within 0..10.
  static std::int32_t gauge_cut(float value);

  // --- the person view (staff_person_view.cpp) ---
  void draw_person_view();
  int person_input();
  void step_person(int step);
  void build_preview();
  static int confirm_dismissal(std::uint8_t answer);
  void ask_dismissal(UnitStaff& person);
  // Whole years of service at `today` of a unit created on `created`.
  static std::int32_t years_of_service(std::int32_t today, std::int32_t created);

  // The person shown, when that unit still exists and is staff.
  UnitStaff* shown_person() const;
  static bool is_manager_kind(std::int16_t kind);
  // --- the skill, salary and research pages (staff_pages.cpp) ---
  void draw_skills_page();
  void set_skill_bars();
  void draw_salary_page();
  int salary_input();
  void draw_research_page();
  int research_input();
  // The salary bounds of the kind: the managers' or the workers'.
  static void salary_bounds(std::int16_t kind, float& low, float& high);
  // The salary after a plus (+1) or minus (-1) click of the left (1) or
  // right (2) button: 10 a step within the bounds, the bound itself on the right.
  static float stepped_salary(float salary, int direction, int mouse_button, float low, float high);

  // --- the work order and exhibit pages (staff_work_pages.cpp) ---
  void rebuild_work_options();
  void clear_work_options();
  void draw_work_page();
  int work_input();
  void rebuild_exhibit_rows();
  void clear_exhibit_rows();
  void draw_exhibit_page();
  int exhibit_input();
  // The kind's first work order and how many it has (0 for a kind without).
  static std::int32_t work_option_base(std::int16_t kind, std::int32_t* count = nullptr);
  // The caption of a work order of the kind; "" for none.
  static const char* work_option_caption(std::int16_t kind, std::int32_t code);
  // Zoo keepers of the zoo whose assigned exhibits hold the item.
  static std::int32_t keepers_on_exhibit(const Zoo& zoo, const Item& item);

  std::uint8_t view = LIST_VIEW;
  std::uint8_t page = SKILLS;
  std::int16_t shown_id = 0;
  std::int16_t list_pos = 0;
  std::array<StaffListGroup, GROUP_COUNT> groups;
  ConsultWindow consult_window;
  PanelPreview portrait;  // its scene and view; the one object is the portrait's
  CameraState preview_camera;
  std::int32_t chosen_option = 0;
  std::uint8_t option_list_open = 0;
  std::vector<std::unique_ptr<Button>> option_rows;
  std::vector<std::unique_ptr<ExhibitRow>> exhibit_rows;
  std::int32_t list_rows = 21, research_rows = 5, exhibit_rows_visible = 3;

  Button close_button, rename_button, consult_button, info_button, dismiss_button, close_view_button,
      follow_button, list_button, previous_button, next_button;
  std::array<Button, PAGE_COUNT> page_buttons;
  Button raise_button, lower_button, option_button, apply_option_button;
  VScrollBar list_bar, research_bar, exhibit_bar;
  HScrollBar diligence_bar;
  std::array<HScrollBar, 4> skill_bars;
  Texture* animal_texture = nullptr;

 private:
  void create_buttons();
  void create_bars();
  void create_portrait();
  void update_list_view_buttons();
  void update_person_view_buttons(UnitStaff* person);
  void fix_pages(UnitStaff& person);
  void apply_first_scenario_locks();
  void draw_background();
  void draw_buttons();
  int page_cycle_input();
  void cycle_page(UnitStaff& person);
  void dismiss_shown_person();
  void draw_header(UnitStaff& person, bool wrapped);
  void draw_activity(UnitStaff& person);
  void draw_page_area();
  void draw_page_title(const char* title);
  int page_input();
  void place_option_row(Button& row, std::int32_t n);
  void place_exhibit_row(ExhibitRow& row, std::int32_t i);
  void assign_exhibit(ExhibitRow& row, Item& item);
  void unassign_exhibit(ExhibitRow& row, Item& item);
  void place_row_button(StaffListRow& row, std::int32_t line);
  void release_rows();
};

extern StaffPanel staff_panel;

// The zoo removed an exhibit's item: the exhibit page shown rebuilds its rows.
void staff_panel_exhibit_removed();
