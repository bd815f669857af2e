#pragma once
// The report's goals tab, for scenario games: three pages chosen by their
// buttons. Goals: the scenario's main and side goals in two collapsible
// sections with target, current value and state, the count met and a button
// that pins the goal note. Awards: the scenario's awards, a row per award
// type with up to three icons whose tooltips tell reward and condition.
// Missions: the scenario's name and mission text, scrolled by lines. The
// goals and awards pages share a time bar over the scenario's time with its
// dates. It reads the running scenario and changes nothing of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class Texture;
struct ScenarioAward;

// One row of the awards page: up to three award entries of one award type
// (1-based into the scenario's awards, 0 an empty slot).
struct AwardRow {
  std::int16_t entries[3] = {0, 0, 0};
};

class ReportGoalPanel : public ScreenPanel {
 public:
  enum : std::int16_t { PAGE_GOALS = 0, PAGE_AWARDS = 1, PAGE_MISSIONS = 2 };
  static constexpr int ROWS_SHOWN = 5;
  static constexpr std::int32_t ROW_HEIGHT = 30, MISSION_LINES = 14;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens on `page` with both lists rebuilt (at once inside an open report,
  // else sliding in with it); an open tab stays as it is.
  void show();
  void hide();

  void rebuild_goal_list();
  void rebuild_award_list();

  void draw_goals_page();
  void draw_awards_page();
  void draw_time_bar();
  void draw_header();
  void draw_missions_page();
  bool process_goals_page_input();
  bool process_awards_page_input();

  // The tooltip of an award entry's icon: its reward as title, its
  // condition's name as text.
  static std::string award_reward_text(const ScenarioAward& entry);
  static std::string award_condition_text(const ScenarioAward& entry);
  // The icon part of an award entry ("icon" and its class number); "" for an
  // entry, award or class outside its table.
  static std::string award_icon_name(std::int16_t entry);
  // The award type of entry i (1-based) of the running scenario; 0 outside.
  static std::int16_t award_type_of(std::int16_t entry);

  std::int16_t page = PAGE_GOALS;  // kept while closed; the goals key sets 0
  Button page_buttons[3];          // goals, awards, missions
  Button note_button;
  Button section_arrows[2];             // main, side; pressed: the section is collapsed
  std::vector<std::int16_t> goal_rows;  // goal indices from 0, -1 a section header
  std::int16_t main_goal_count = 0, side_goal_count = 0;
  std::vector<AwardRow> award_rows;
  VScrollBar goal_bar, award_bar, mission_bar;
  Texture* award_texture = nullptr;

 private:
  void place_widgets();
  void draw_goal_row(std::int32_t w, std::int32_t v, std::int16_t met_main, std::int16_t met_side);
  void draw_award_row(std::int32_t w, std::int32_t v);
  void select_page(std::int16_t new_page);
};

extern ReportGoalPanel report_goal_panel;
