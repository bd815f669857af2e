#pragma once
// The applicant list beside the hiring panel: the applicants of every staff
// kind the zoo may hire, one group under a header line per kind, each sorted
// by salary (highest first), groups that fold open and shut, a kind filter
// (step buttons and a drop-down menu of kinds), and the confirm button that
// hands the chosen applicant to the zoo view for placing.
// hire_list_panel.cpp: opening, the rebuilds, input and the tutorial's
// refusals; hire_list_draw.cpp: drawing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class Firm;
class Texture;
struct JobApplicant;

// One applicant's line: its place in the firm's pool of its kind.
struct ApplicantListRow {
  Button button;
  std::int16_t kind = 0;
  std::int16_t applicant = 0;  // 1-based position in the pool
  std::int16_t firm = 0;
};

// The applicants of one staff kind under their header line.
struct ApplicantListGroup {
  Button expand_button;    // shown while the group is shut
  Button collapse_button;  // shown while the group is open
  std::uint8_t expanded = 0;
  std::int16_t header_line = 0;  // -1: no earlier kind had applicants and this one has none
  std::vector<std::unique_ptr<ApplicantListRow>> rows;  // in sorted order
};

class HireListPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t X = 279, Y = 31, WIDTH = 489, HEIGHT = 351;
  static constexpr std::int16_t FIRST_KIND = 2, LAST_KIND = 10, GROUP_COUNT = 12;
  static constexpr std::int32_t SHOWN_LINES = 10, LINE_HEIGHT = 20, LIST_TOP = 109;
  static constexpr std::int32_t MENU_SHOWN = 6, MENU_ROW = 21;
  static constexpr std::size_t REFUSAL_CUT = 99;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens the list afresh: the selection cleared, the pools refreshed when
  // their time has come, the menu and the list rebuilt, the portrait made.
  void open();
  void close();
  // Row `row` (from 1) of the group of `kind`; null outside.
  ApplicantListRow* row(int kind, int row);
  void rebuild_list();
  void rebuild_kind_menu();
  // The filter stepped to the previous (-1) or next (+1) allowed kind, or to
  // all kinds past the ends.
  void step_filter(int direction);
  // Why the running tutorial refuses an applicant of `kind`; empty: allowed.
  std::string tutorial_refusal(int kind) const;
  // Shuts (false) or opens (true) a kind's group, moving the later headers.
  void fold_group(int kind, bool open);
  // The list bar's maximum for the lines now listed.
  void update_list_bar();
  // The applicant a row names, looked up in the current zoo's firm; null when gone.
  static JobApplicant* applicant_of(const ApplicantListRow& row);
  // Highest salary first: -1, 1 or 0.
  static int compare_applicant_rows(const ApplicantListRow& a, const ApplicantListRow& b);
  // Whether the running scenario lets the zoo hire the kind (any, without one).
  static bool kind_allowed(int kind);

  Button confirm_button, previous_button, next_button;
  std::int16_t chosen_row = 0;
  std::int16_t chosen_kind = 0;
  std::int16_t kind_filter = 0;
  std::uint8_t menu_open = 0;
  VScrollBar list_bar;
  std::int16_t total_lines = 0;
  std::array<ApplicantListGroup, GROUP_COUNT> groups;
  Texture* list_texture = nullptr;  // ADOPTIN
  VScrollBar menu_bar;
  std::vector<std::unique_ptr<Button>> menu_entries;
  // Every group starts open at the first build of the run and keeps its state after.
  static inline bool first_build = true;

 private:
  void create_group_buttons(ApplicantListGroup& group, int kind);
  void release_rows();
  void release_menu();
  void add_menu_entry(const char* caption, std::int16_t id);
  void choose_applicant(int kind, ApplicantListRow& row);
  // The chosen applicant to the zoo view for placing; the list and the job description close.
  void hand_to_zoo_view(std::int16_t kind, std::int16_t applicant, std::int16_t firm);
  void refuse(const std::string& text, ApplicantListRow& row);
  void select_after_rebuild();
  int menu_input();
  int list_input();
  int group_input(int kind);
  // Drawing (hire_list_draw.cpp).
  void draw_background();
  void draw_groups();
  void draw_rows(ApplicantListGroup& group, std::int32_t scroll);
  void draw_applicant(const ApplicantListRow& row, std::int32_t top);
  void draw_header(int kind, ApplicantListGroup& group, std::int32_t scroll);
  void draw_kind_menu();
  void draw_filter_box();
};
